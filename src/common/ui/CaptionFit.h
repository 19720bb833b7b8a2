#pragma once
// Buttons and panels sized from their captions at the font in use, so every
// caption shows whole at any scale and system font; never fixed pixels.
#include <QPushButton>
#include <QSizePolicy>
#include <QString>

#include <algorithm>
#include <initializer_list>

namespace qav {

// A button that keeps its place when it or its neighbours hide, and is at
// least least and wide enough for every caption it can take.
inline void FitCaptions(QPushButton& button, std::initializer_list<QString> captions, QSize least = {})
{
    QSizePolicy policy = button.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    button.setSizePolicy(policy);
    const QString current = button.text();
    int width = std::max(least.width(), 0);
    int height = std::max(least.height(), 0);
    for (const QString& caption : captions) {
        button.setText(caption);
        width = std::max(width, button.sizeHint().width());
        height = std::max(height, button.sizeHint().height());
    }
    button.setText(current);
    button.setMinimumSize(width, height);
}

}  // namespace qav
