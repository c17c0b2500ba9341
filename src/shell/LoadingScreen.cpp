/*
 * Draws a fixed-size start window and plays a LoadingAnimation in three of its labels. The
 * constructor builds the labels, centres the window and starts the timer, so the animation runs
 * from construction on, whether or not the window is shown yet. Each timeout steps the model once
 * and copies its fields to the labels; the last one stops the timer and emits finished().
 */
#include "LoadingScreen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace cnorda {

// The label belongs to this window from the start; the layouts only place it. Centring is the
// default that the dots and the spinner change afterwards.
QLabel *LoadingScreen::label(const char *name, const QString &text)
{
    auto *l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

LoadingScreen::LoadingScreen(const QString &businessName, const QString &address, QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmStart"));
    // 6720 x 10305 twips at 15 twips a pixel.
    setFixedSize(448, 687);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1f, 0x3a, 0x5f));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto *title = label("Label5", QStringLiteral("Distribution Setup"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    title->setFont(big);
    auto *subtitle = label("Label12", QStringLiteral("Whole Sale+Distribution Software with Advance Tax"));
    auto *name = label("Label6", businessName);
    QFont nameFont = name->font();
    nameFont.setPointSize(nameFont.pointSize() + 4);
    name->setFont(nameFont);
    auto *addr = label("Label8", address);
    auto *versionCaption = label("Label9", QStringLiteral("Version:"));
    auto *version = label("Label4", QCoreApplication::applicationVersion());
    // These three start with the model's initial values, so the first 10 ms show the same state
    // the animation steps on from.
    m_status = label("Label1", m_anim.status);
    m_dots = label("Label2", m_anim.dots);
    m_spinner = label("Label3", m_anim.spinner);
    m_dots->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_spinner->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto *versionBox = new QHBoxLayout;
    versionBox->addStretch();
    versionBox->addWidget(versionCaption);
    versionBox->addWidget(version);
    versionBox->addStretch();
    auto *loading = new QHBoxLayout;
    loading->addStretch();
    loading->addWidget(m_status);
    loading->addWidget(m_dots);
    loading->addWidget(m_spinner);
    loading->addStretch();

    auto *v = new QVBoxLayout(this);
    v->addStretch();
    v->addWidget(title);
    v->addWidget(subtitle);
    v->addSpacing(40);
    v->addWidget(name);
    v->addWidget(addr);
    v->addStretch();
    v->addLayout(versionBox);
    v->addLayout(loading);
    v->addSpacing(30);

    // Centred on the primary screen, counted from its own origin. At 1920 x 1080 from (0, 0) the
    // window goes to (736, 196), the halves being cut to whole pixels. Without a screen the
    // position is left alone.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
    connect(m_timer, &QTimer::timeout, this, &LoadingScreen::onTick);
    m_timer->start(10);
}

void LoadingScreen::onTick()
{
    const bool done = m_anim.tick();
    m_status->setText(m_anim.status);
    m_dots->setText(m_anim.dots);
    m_spinner->setText(m_anim.spinner);
    m_spinner->setVisible(m_anim.spinnerVisible);
    if (done) {
        // Stopped before the signal: tick() stays true once past its end, so a running timer would
        // emit finished() again at each timeout.
        m_timer->stop();
        emit finished();
    }
}

} // namespace cnorda
