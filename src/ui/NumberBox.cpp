/*
 * Puts a key filter and a whole-text size check on a box in one call, and leaves the box's kind on
 * it as a property that kindOf reads back later.
 */
#include "NumberBox.h"

#include "KeyFilterInstaller.h"
#include "core/NumberLimit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>

namespace cnorda::NumberBox {

namespace {

constexpr char kProperty[] = "cnordaNumberKind";

// Writing and reading the kind must both go through here, or an editable combo box would be marked
// on one widget and asked on another.
const QWidget *target(const QWidget *box)
{
    if (auto *combo = qobject_cast<const QComboBox *>(box); combo && combo->lineEdit())
        return combo->lineEdit();
    return box;
}

} // namespace

void install(QWidget *box, Kind kind, KeyFilter filter)
{
    KeyFilterInstaller *installer = KeyFilterInstaller::install(box, std::move(filter));
    const_cast<QWidget *>(target(box))->setProperty(kProperty, int(kind));
    // Cleared rather than skipped: a box set up earlier as another kind would otherwise keep its
    // size check.
    if (kind == Kind::Code) {
        installer->setTextCheck({}, QString());
        return;
    }
    const bool toTheCent = kind == Kind::Amount;
    installer->setTextCheck([toTheCent](const QString &text) { return NumberLimit::typed(text, toTheCent); },
                            QString::fromLatin1(NumberLimit::kTitle));
}

std::optional<Kind> kindOf(const QWidget *box)
{
    if (!box)
        return std::nullopt;
    const QVariant v = target(box)->property(kProperty);
    if (!v.isValid())
        return std::nullopt;
    return Kind(v.toInt());
}

} // namespace cnorda::NumberBox
