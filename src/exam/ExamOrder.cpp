#include "exam/ExamOrder.h"

#include <algorithm>
#include <memory>
#include <random>

namespace qav {

UniformDraw SeededUniform(quint64 seed)
{
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine] {
        // The top 53 bits as a fraction: exactly representable and below 1,
        // which a library real distribution does not promise on every platform.
        return static_cast<double>((*engine)() >> 11) * 0x1.0p-53;
    };
}

int DrawCandidate(int n, const UniformDraw& draw)
{
    const int c = static_cast<int>(n * draw() + 1);
    return std::clamp(c, 1, std::max(n, 1));
}

void ShuffleQuestionOrder(std::vector<qint16>& order, int n, const UniformDraw& draw)
{
    std::fill(order.begin(), order.end(), 0);
    std::vector<bool> placed(static_cast<size_t>(n) + 1, false);
    for (int i = 1; i <= n; ++i) {
        int c = DrawCandidate(n, draw);
        while (placed[static_cast<size_t>(c)])
            c = DrawCandidate(n, draw);
        placed[static_cast<size_t>(c)] = true;
        order.at(static_cast<size_t>(i)) = static_cast<qint16>(c);
    }
}

bool PositionNeedsDraw(const ExamRun& run, int questionCount)
{
    return run.CurrentPosition <= questionCount && run.QuestionOrder.at(run.CurrentPosition) == 0
           && run.FurthestPosition <= run.CurrentPosition;
}

void DrawForCurrentPosition(ExamRun& run, int questionCount, const UniformDraw& draw)
{
    const auto first = run.QuestionOrder.begin() + 1;
    const auto last = first + run.FurthestPosition;
    int c = DrawCandidate(questionCount, draw);
    while (std::find(first, last, c) != last)
        c = DrawCandidate(questionCount, draw);
    run.QuestionOrder.at(run.CurrentPosition) = static_cast<qint16>(c);
}

QString QuestionLine(const QString& examTitle, int position, int questionCount)
{
    return examTitle + QStringLiteral(" | Question ") + QString::number(position) + QStringLiteral(" of ")
           + QString::number(questionCount);
}

}  // namespace qav
