#pragma once

#include "LoadingAnimation.h"

#include <QWidget>

class QLabel;
class QTimer;

namespace cnorda {

// The borderless loading screen (frmStart): business name and address,
// version and the "Loading." animation; emits finished() on its last tick.
class LoadingScreen : public QWidget
{
    Q_OBJECT
public:
    LoadingScreen(const QString &businessName, const QString &address, QWidget *parent = nullptr);

    const LoadingAnimation &animation() const { return m_anim; }

signals:
    void finished();

private:
    void onTick();
    QLabel *label(const char *name, const QString &text);

    LoadingAnimation m_anim;
    QTimer *m_timer;
    QLabel *m_status, *m_dots, *m_spinner;
};

} // namespace cnorda
