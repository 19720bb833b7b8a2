#pragma once
// A page as the program's pane will show it, checked by the tool: what the
// pane leaves out (qav::PaneHtml), and embedded images decoded as the pane
// decodes them, so that a bank never carries an image the pane cannot draw.
#include "common/PaneHtml.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qavbank {

// Why the pane would not draw the image an <img> source names, or nothing
// when it draws it: the image must be embedded (qav::EmbeddedImage) and Qt
// must decode it to the size its header gives.
std::optional<QString> WhyImageNotShown(const QString& source);

// Whether Qt decodes image to the size its header gives.
bool PaneDrawsImage(const qav::PaneImage& image);

// Everything of fragment the pane does not show, in words for an author
// (qav::UnshownParts), with the embedded images Qt cannot decode.
QStringList UnshownOnThePane(const QString& fragment);

}  // namespace qavbank
