#pragma once
// Only the main and the results window change size. Every dialog keeps the
// size its contents need: it neither stretches nor offers to maximise.
#include "common/ui/ScreenFit.h"

#include <QDialog>
#include <QLayout>

namespace qav {

// Call once the dialog has its layout. With a size, the dialog keeps that
// size, or as much of it as its screen has room for; without, the size its
// layout asks for, also when a text changes.
inline void KeepFixedSize(QDialog& dialog, QSize size = {})
{
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint);
    if (size.isValid()) {
        const QRect room = ScreenRoom(dialog);
        dialog.setFixedSize(room.isEmpty() ? size : size.boundedTo(room.size()));
    } else if (QLayout* layout = dialog.layout()) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
}

}  // namespace qav
