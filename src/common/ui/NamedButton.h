#pragma once
// A push button with the object name tests and the accessibility tree find it
// by, and the tooltip that says what it does.
#include <QPushButton>
#include <QString>

namespace qav {

inline QPushButton* NamedButton(const char* name, const QString& caption, const QString& tip, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    return button;
}

}  // namespace qav
