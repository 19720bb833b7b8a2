#pragma once
// The images of a laid-out page sized to the width it has, for the panes and
// the PDF report alike: a widget-free routine on QTextDocument.
#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QTextDocument;
QT_END_NAMESPACE

namespace qav {

// Sizes every image of document to the size its width and height give in
// pixels (the missing one in proportion), else its own, scaled down in
// proportion to the width its paragraph has within width, the document's
// width in the units of its layout. deviceScale is how many of those units a
// pixel of an image takes: the paint device's resolution over the screen's
// when the layout has one, 1 without. A width or height the document cannot
// read as pixels (a percentage, "100%") counts as none. Without this the
// document draws an image it cannot size over the text after it, and a wider
// one past the page's edge. The size meant is kept, so the images can be
// fitted again to another width.
void FitImagesToWidth(QTextDocument& document, qreal width, qreal deviceScale = 1);

}  // namespace qav
