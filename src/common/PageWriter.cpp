/*
 * Writes a fragment, wrapped by PageFileBytes for the font size, over the question page through
 * safefile::ReplaceAtomically, logging any failure and returning false.
 */
#include "common/PageWriter.h"

#include "common/PageText.h"
#include "common/SafeFile.h"

namespace qav {

bool PageWriter::Write(const QString& fragment, qint16 fontSize)
{
    if (const int err = safefile::ReplaceAtomically(paths_.QuestionPage(), PageFileBytes(fragment, fontSize));
        err != 0) {
        log_.Append(logsite::WriteHtml, SystemError(err));
        return false;
    }
    return true;
}

}  // namespace qav
