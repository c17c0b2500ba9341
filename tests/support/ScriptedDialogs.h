#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QVariant>

namespace cnorda {

// Test double: records every dialog and answers from a script.
// Installing it on construction and removing it on destruction keeps a test's
// dialogs away from the next test.
class ScriptedDialogs : public Dialogs
{
public:
    enum class Kind { Message, Question, Input, Number };

    struct Shown {
        Kind kind;
        QString title;
        QString text;
        Icon icon = Icon::None;
        bool defaultYes = false;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Queue answers: bool for questions, QString for input, double for
    // numbers; an invalid QVariant cancels an input box. An empty script
    // answers a question with its default button and cancels input boxes.
    void answer(const QVariant &v) { m_script.append(v); }

    const QList<Shown> &shown() const { return m_shown; }
    // The last message shown, or an empty record.
    Shown last() const { return m_shown.isEmpty() ? Shown{Kind::Message, {}, {}} : m_shown.last(); }
    void clear() { m_shown.clear(); m_script.clear(); }
    int pendingAnswers() const { return int(m_script.size()); }

    void message(const QString &text, const QString &title, Icon icon) override;
    bool question(const QString &text, const QString &title, bool defaultYes) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &initial, bool password) override;
    std::optional<double> number(const QString &prompt, const QString &title,
                                 double initial, int decimals) override;

private:
    QVariant next();

    QList<Shown> m_shown;
    QList<QVariant> m_script;
};

} // namespace cnorda
