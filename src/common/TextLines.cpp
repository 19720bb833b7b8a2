#include "common/TextLines.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace qav {
namespace {

// What the reader asks the device for at a time: large enough that standard
// input of many megabytes takes few reads, small enough to stay in the caches.
constexpr qsizetype kReadPiece = 64 * 1024;

}  // namespace

qsizetype LineEndFinder::Locate(Hit& hit, char c, const char* data, qsizetype from, qsizetype size)
{
    if (hit.At >= from && hit.At < hit.Searched)
        return hit.At;
    const qsizetype begin = std::max(from, hit.Searched);
    const void* found = begin < size ? std::memchr(data + begin, c, size_t(size - begin)) : nullptr;
    if (found) {
        hit.At = static_cast<const char*>(found) - data;
        hit.Searched = hit.At + 1;
    } else {
        hit.At = hit.Searched = std::max(begin, size);
    }
    return hit.At;
}

qsizetype LineEndFinder::Find(const char* data, qsizetype from, qsizetype size)
{
    return std::min(Locate(cr_, '\r', data, from, size), Locate(lf_, '\n', data, from, size));
}

void LineEndFinder::Drop(qsizetype n)
{
    for (Hit* hit : {&cr_, &lf_}) {
        hit->At -= n;
        hit->Searched = std::max<qsizetype>(hit->Searched - n, 0);
    }
}

std::optional<TextLine> TextLineCursor::Next()
{
    const char* const data = text_.data();
    const qsizetype size = text_.size();
    if (pos_ >= size)
        return std::nullopt;
    const qsizetype end = ends_.Find(data, pos_, size);
    const TextLine line{QByteArrayView(data + pos_, end - pos_), ++number_};
    pos_ = end;
    if (pos_ < size && data[pos_] == '\r')
        ++pos_;
    if (pos_ < size && data[pos_] == '\n' && (pos_ == end || data[end] == '\r'))
        ++pos_;
    return line;
}

TextLineReader::TextLineReader(QIODevice& device, qsizetype maxLength)
    : device_(device), maxLength_(std::max<qsizetype>(maxLength, 0))
{
}

std::optional<TextLine> TextLineReader::Next()
{
    for (;;) {
        const char* const data = buffer_.constData();
        const qsizetype size = buffer_.size();
        // A LF right after a CR that ended the previous read belongs to that line end.
        if (afterCr_ && start_ < size) {
            afterCr_ = false;
            if (data[start_] == '\n')
                ++start_;
        }
        if (start_ < size) {
            const qsizetype begin = start_;
            const qsizetype end = ends_.Find(data, begin, size);
            if (end < size) {
                start_ = end + 1;
                if (data[end] == '\r') {
                    if (start_ == size)
                        afterCr_ = true;
                    else if (data[start_] == '\n')
                        ++start_;
                }
                if (skipping_) {
                    skipping_ = false;
                    continue;
                }
                // Fill keeps the buffer within maxLength_ + 1 bytes, so a line
                // found whole in it fits.
                return TextLine{QByteArrayView(data + begin, end - begin), ++number_};
            }
            // No line end yet: what there is of the line is kept only while it may still fit.
            if (skipping_) {
                start_ = size;
            } else if (size - begin > maxLength_) {
                start_ = size;
                skipping_ = true;
                return TextLine{{}, ++number_, true};
            }
        }
        if (!ended_ && Fill())
            continue;
        ended_ = true;
        if (failed_ || skipping_ || start_ >= buffer_.size())
            return std::nullopt;
        // The last line, without a line end.
        const qsizetype begin = start_;
        start_ = buffer_.size();
        return TextLine{QByteArrayView(buffer_.constData() + begin, start_ - begin), ++number_};
    }
}

// Reads more of the device after the bytes not handed out yet; false at the
// end of the input or after a failed read.
bool TextLineReader::Fill()
{
    if (start_ > 0) {
        buffer_.remove(0, start_);
        ends_.Drop(start_);
        start_ = 0;
    }
    // Never more than fills the buffer to maxLength_ + 1 bytes: the incomplete
    // line it holds is at most maxLength_ bytes, and one byte beyond tells
    // whether the line is too long.
    const qsizetype held = buffer_.size();
    const qsizetype wanted = std::min(kReadPiece, maxLength_ + 1 - held);
    buffer_.resize(held + wanted);
    const qint64 got = device_.read(buffer_.data() + held, wanted);
    buffer_.resize(held + qsizetype(std::max<qint64>(got, 0)));
    if (got < 0)
        failed_ = true;
    return got > 0;
}

}  // namespace qav
