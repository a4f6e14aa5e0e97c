#pragma once

// Makes the push and caption-bar buttons known to accessibility tools as
// push buttons named by their caption, whose press action clicks them.
namespace ControlAccessibility {

void install(); // once per process; later calls do nothing

} // namespace ControlAccessibility
