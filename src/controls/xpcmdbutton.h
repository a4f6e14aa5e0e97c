#pragma once

#include <QWidget>

class QLabel;

// The desk's picture push button: a face drawn from a picture strip with the
// caption centred above it. Windows set Caption and Enabled and handle Click.
class xpcmdbutton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int State READ State WRITE setState)

public:
    explicit xpcmdbutton(QWidget* parent = nullptr);

    QString Caption() const;
    void setCaption(const QString& caption);

    int State() const { return m_state; }
    void setState(int state);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void centreCaption();

    QLabel* m_label;
    int m_state = 0;
};
