// Any bytes as a question file: the loader may only refuse a line it cannot
// decipher, with a QuestionFileError from "DecryptString()"; it must never
// crash, read outside the bytes or leave the table out of shape.
//
// Input starting with byte 0x01 is read as a recipe instead, so that most runs
// get past the deciphering into the header, roles, joins and limits: each
// following line is "#text" (marked), "+text" (plain) or anything else (taken
// raw); text is enciphered as Latin-1 clear text. A line "*N" repeats the line
// before it N times (up to 12000 lines in all) to reach the line and question
// limits.
//
// The answer key (LoadAnswerKeyData) must read every such file as the loader
// does, less the texts: the same answers, kinds and report, or the same error.
// An answer line of the extended form is read whole or not at all: a question
// read from one names its choices, and its line written again reads back the
// same.
#include "questionbank/AnswerLine.h"
#include "questionbank/CipherText.h"
#include "questionbank/QuestionFileLoader.h"

#include <QList>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

QByteArray FromRecipe(QByteArrayView recipe)
{
    const QString pass = qav::DefaultPassPhrase();
    QByteArray file;
    QByteArray previous;
    int lines = 0;
    for (const QByteArray& raw : recipe.toByteArray().split('\n')) {
        QByteArray line;
        if (raw.startsWith('*')) {
            const int n = std::min(raw.mid(1).toInt(), 12000 - lines);
            for (int i = 0; i < n; ++i)
                file += previous + "\r\n";
            lines += std::max(n, 0);
            continue;
        }
        if ((raw.startsWith('#') || raw.startsWith('+')) && raw.size() > 1) {
            line = qav::EncryptString(QString::fromLatin1(raw.mid(1)), pass).toLatin1();
            if (raw.startsWith('#'))
                line.prepend('#');
        } else {
            line = raw;
        }
        file += line + "\r\n";
        previous = line;
        if (++lines >= 12000)
            break;
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString pass = qav::DefaultPassPhrase();
    QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray bytes = !input.isEmpty() && input.front() == '\x01' ? FromRecipe(input.sliced(1))
                                                                         : input.toByteArray();
    int slotCount = 0;
    std::optional<qav::LoadedBank> whole;
    std::optional<QString> wholeError;
    try {
        whole = qav::LoadQuestionData(bytes, pass, [&] { ++slotCount; });
        if (slotCount < 1 || slotCount > qav::kLineTableSize)
            std::abort();
        const qav::LoadReport& report = whole->Report;
        if (report.Corrupt != (report.LineLimitReached || report.QuestionsBeyondLimit > 0 || report.BadAnswerLength))
            std::abort();
        if (whole->Bank.Count() > qav::kMaxQuestions)
            std::abort();
        for (const qav::QuestionRecord& r : whole->Bank.Questions()) {
            if (r.Answer.startsWith(qav::kExtendedAnswerTag))
                std::abort();  // an unreadable line is never taken as an answer
            if (qav::HasClassicAnswerLine(r.Kind, r.ChoiceCount))
                continue;
            qav::QuestionRecord again;
            if (!qav::IsKeyOf(r.Answer, r.ChoiceCount) ||
                qav::ReadAnswerLine(qav::AnswerLineText(r.Kind, r.ChoiceCount, r.Answer, r.Hint), again) !=
                    qav::AnswerLineForm::Extended ||
                again.Answer != r.Answer || again.Kind != r.Kind || again.ChoiceCount != r.ChoiceCount ||
                again.Hint != r.Hint)
                std::abort();
        }
    } catch (const qav::QuestionFileError& e) {
        if (e.Site() != qav::logsite::DecryptString || !e.info().Description.startsWith(QLatin1String("Line ")))
            std::abort();
        wholeError = e.info().Description;
    }

    try {
        const qav::LoadedBank key = qav::LoadAnswerKeyData(bytes, pass);
        if (!whole || key.Bank.Count() != whole->Bank.Count())
            std::abort();
        for (int q = 1; q <= key.Bank.Count(); ++q) {
            const qav::QuestionRecord& k = key.Bank.Question(q);
            const qav::QuestionRecord& w = whole->Bank.Question(q);
            if (k.Answer != w.Answer || k.Kind != w.Kind || k.ChoiceCount != w.ChoiceCount || k.Hint != w.Hint)
                std::abort();
        }
        const qav::LoadReport& a = key.Report;
        const qav::LoadReport& b = whole->Report;
        if (a.Corrupt != b.Corrupt || a.LineLimitReached != b.LineLimitReached
            || a.QuestionsBeyondLimit != b.QuestionsBeyondLimit || a.BadAnswerLength != b.BadAnswerLength
            || a.PhysicalLines != b.PhysicalLines || a.UnreadableAnswers != b.UnreadableAnswers)
            std::abort();
    } catch (const qav::QuestionFileError& e) {
        if (!wholeError || e.info().Description != *wholeError || e.Site() != qav::logsite::DecryptString)
            std::abort();
    }
    return 0;
}
