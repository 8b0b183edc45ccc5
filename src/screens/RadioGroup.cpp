#include "screens/RadioGroup.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zepu::screens {

QButtonGroup* fillRadioGroup(QGroupBox* box, const QStringList& items, bool tabStop, int initial) {
    auto* buttons = new QButtonGroup(box);
    auto* column = new QVBoxLayout(box);
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items.at(i), box);
        // Left to Qt, every item is a tab stop until one of them takes the focus.
        const auto settle = [item, tabStop] {
            item->setFocusPolicy(tabStop && item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        };
        settle();
        QObject::connect(item, &QAbstractButton::toggled, item, settle);
        buttons->addButton(item, static_cast<int>(i));
        column->addWidget(item);
    }
    buttons->button(initial)->setChecked(true);
    return buttons;
}

} // namespace zepu::screens
