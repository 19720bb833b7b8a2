// Any text as a page the panes show: neutralising it, naming what a pane does
// not show and reading embedded images must end, read nothing out of bounds,
// and leave nothing that would hide the rest (a page once neutralised has
// nothing more to neutralise).
#include "common/PaneHtml.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString shown = qav::PaneHtml(page);
    if (qav::PaneHtml(shown) != shown)
        std::abort();
    qav::UnshownParts(page);
    for (const QString& source : qav::ImageSources(page))
        if (const std::optional<qav::PaneImage> image = qav::EmbeddedImage(source))
            if (!qav::EmbeddedImage(qav::ImageDataUri(*image)))
                std::abort();
    qav::ImageOfBytes(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
