// qavbank: the authoring tool for question banks. It compiles clear-text
// sources into enciphered bank files, shows what the program will read from a
// bank, checks banks, and enciphers or deciphers single lines.
#include "BankCheck.h"
#include "BankExport.h"
#include "format/BankFormats.h"

#include "common/TextLines.h"
#include "questionbank/BankWriter.h"
#include "common/PageText.h"
#include "questionbank/CipherText.h"
#include "questionbank/PassPhraseSetting.h"
#include "questionbank/QuestionFileLoader.h"
#include "questionbank/TitleMarkers.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <set>

namespace {

using namespace qavbank;

// These are the statuses the main help promises. kProblems comes only from check; kUsage comes
// from argument errors found before any bank or source is read.
enum Exit { kOk = 0, kFailure = 1, kUsage = 2, kProblems = 3 };

// Printed to standard error with status 2 when no command is given, and to standard output with
// status 0 for -h, --help or help.
const char* const kMainHelp =
    "Usage: qavbank COMMAND [OPTIONS] [ARGS]\n"
    "\n"
    "Authoring tool for QAV Demo question banks.\n"
    "\n"
    "Commands:\n"
    "  build SOURCE -o FILE   compile a bank source (.qsrc; Aiken .txt/.aiken; GIFT .gift;\n"
    "                         Moodle XML .xml) into a bank file\n"
    "  dump FILE              print what the program loads from a bank file, as JSON\n"
    "  check FILE             report a bank file's title, kind, questions and problems\n"
    "  export FILE -o OUT     write a bank file as Moodle GIFT (.gift), Moodle XML (.xml)\n"
    "                         or a bank source (.qsrc)\n"
    "  encrypt-line           encipher each line of standard input (UTF-8) into hex\n"
    "  decrypt-line           decipher each hex line of standard input into UTF-8 text\n"
    "\n"
    "Every command takes --help, and --settings FILE to take the pass phrase from\n"
    "another settings file than the program's own (qav-demo.conf beside it).\n"
    "\n"
    "Exit status: 0 success, 1 failure, 2 usage error, 3 check found problems.\n";

// Keyed by the same command names as main's kAllowed. main looks a command's help up with at(), so
// a command in kAllowed without an entry here would throw instead of printing help.
const std::map<QString, const char*> kCommandHelp = {
    {QStringLiteral("build"),
     "Usage: qavbank build SOURCE -o FILE [--aiken | --gift | --moodle-xml]\n"
     "                     [--skip-unsupported] [--title TEXT] [--settings FILE]\n"
     "\n"
     "Compiles a bank source into an enciphered bank file that the program loads\n"
     "unchanged. SOURCE is read as the bank source format; as the plain-text\n"
     "Aiken format with --aiken or when its name ends in .txt or .aiken; as\n"
     "Moodle GIFT with --gift or a name ending in .gift; as Moodle XML with\n"
     "--moodle-xml or a name ending in .xml. From GIFT and Moodle XML\n"
     "multiple-choice questions with two to six choices and one right answer\n"
     "or several (each answer earning marks is a right one), and true/false\n"
     "questions are taken, with the images the export embeds; a question of\n"
     "any other kind, or with an image the bank cannot carry, stops the build,\n"
     "each one named. Anything the program's pane will not show is warned of.\n"
     "A source larger than 16 MiB is refused unread.\n"
     "\n"
     "Options:\n"
     "  -o, --output FILE   the bank file to write (its folder is created)\n"
     "  --aiken             read SOURCE as Aiken text\n"
     "  --gift              read SOURCE as Moodle GIFT text\n"
     "  --moodle-xml        read SOURCE as Moodle XML\n"
     "  --skip-unsupported  Aiken, GIFT and Moodle XML: build the other questions and\n"
     "                      list the ones passed over\n"
     "  --title TEXT        the bank's title; needed for Aiken, GIFT and Moodle XML,\n"
     "                      replaces @title otherwise\n"
     "  --settings FILE     take the pass phrase from this settings file\n"
     "  -h, --help          show this help\n"},
    {QStringLiteral("dump"),
     "Usage: qavbank dump FILE [--settings FILE]\n"
     "\n"
     "Loads FILE as the program does and prints one JSON object on one line,\n"
     "its members in no set order:\n"
     "  {\"title\": ..., \"intro\": ..., \"count\": N, \"corrupt\": true|false,\n"
     "   \"questions\": [{\"question\": ..., \"explanation\": ..., \"answer\": ...,\n"
     "                  \"kind\": \"one\"|\"truefalse\"|\"several\", \"hint\": ...}, ...]}\n"
     "\"hint\" (\"none\", \"count\" or \"all\") only for kind \"several\".\n"
     "A corrupt bank is still dumped; a bank the program cannot read at all is an\n"
     "error (exit status 1, the reason on standard error).\n"
     "\n"
     "Options:\n"
     "  --settings FILE     take the pass phrase from this settings file\n"
     "  -h, --help          show this help\n"},
    {QStringLiteral("check"),
     "Usage: qavbank check FILE [--settings FILE]\n"
     "\n"
     "Loads FILE as the program does and reports its title, kind (exam, domain\n"
     "quiz, both or none), question count and every problem found. Exit status 3\n"
     "when the program would call the bank corrupt or an answer names none of\n"
     "its question's choices,\n"
     "1 when it cannot read the bank at all.\n"
     "\n"
     "Options:\n"
     "  --settings FILE     take the pass phrase from this settings file\n"
     "  -h, --help          show this help\n"},
    {QStringLiteral("export"),
     "Usage: qavbank export FILE -o OUT [--gift | --moodle-xml] [--settings FILE]\n"
     "\n"
     "Writes the questions of the bank file FILE, as the program loads them, as\n"
     "a bank source to edit (OUT ending in .qsrc), or as Moodle GIFT (--gift, or\n"
     "OUT ending in .gift) or Moodle XML (--moodle-xml, or OUT ending in .xml)\n"
     "for a learning platform: multiple-choice questions with one right answer\n"
     "or several, true/false questions, their texts HTML, the explanation as\n"
     "general feedback, under a category named after the bank's title. Images\n"
     "the bank embeds go into Moodle XML as files and into GIFT as data: URIs.\n"
     "The file is read back as build would read it; a question that would come\n"
     "back otherwise is named in a warning. Reading the file with qavbank build\n"
     "gives the same questions, answers, kinds and explanations (a question of\n"
     "several right answers comes back from GIFT and Moodle XML saying how many\n"
     "to choose); a bank source also keeps the title and introduction.\n"
     "\n"
     "Options:\n"
     "  -o, --output OUT    the file to write (its folder is created)\n"
     "  --gift              write Moodle GIFT\n"
     "  --moodle-xml        write Moodle XML\n"
     "  --settings FILE     take the pass phrase from this settings file\n"
     "  -h, --help          show this help\n"},
    {QStringLiteral("encrypt-line"),
     "Usage: qavbank encrypt-line [--settings FILE]\n"
     "\n"
     "Enciphers each line of standard input (UTF-8 text) and prints its cipher\n"
     "text as one line of upper-case hex, line by line as the input comes. A line\n"
     "that cannot be enciphered (an empty one, or one longer than about 16 MiB)\n"
     "is reported on standard error with its number and printed as an empty\n"
     "line; the exit status is then 1.\n"
     "\n"
     "Options:\n"
     "  --settings FILE     take the pass phrase from this settings file\n"
     "  -h, --help          show this help\n"},
    {QStringLiteral("decrypt-line"),
     "Usage: qavbank decrypt-line [--settings FILE]\n"
     "\n"
     "Deciphers each line of standard input (hex cipher text, with or without a\n"
     "leading '#') and prints its clear text as one UTF-8 line, line by line as\n"
     "the input comes. A line that cannot be deciphered (also one longer than\n"
     "64 MiB) is reported on standard error with its number and printed as an\n"
     "empty line; the exit status is then 1.\n"
     "\n"
     "Options:\n"
     "  --settings FILE     take the pass phrase from this settings file\n"
     "  -h, --help          show this help\n"},
};

// Writes the bytes to standard output as they are, with no newline added.
void Out(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void Out(const QString& text)
{
    Out(text.toUtf8());
}

// Every diagnostic goes to standard error with a "qavbank: " prefix and one newline, so the text
// "x.gift: no question" prints as "qavbank: x.gift: no question".
void Err(const QString& text)
{
    const QByteArray bytes = QStringLiteral("qavbank: %1\n").arg(text).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

// What ParseOptions read from one command's arguments; an option the command does not take stays
// at its default.
struct Options {
    QStringList Positional;
    QString Output;
    QString Title;
    // Kept apart from Title so that --title "" still counts as given and replaces the source's
    // title with an empty one.
    bool HaveTitle = false;
    QString Settings;
    bool Aiken = false;
    bool Gift = false;
    bool MoodleXml = false;
    bool SkipUnsupported = false;
    bool Help = false;
};

// The options a command may take, by long name; -o is --output's short form.
// Options with a value name take a value (--name VALUE or --name=VALUE).
struct KnownOption {
    const char* Name;
    // Null for a flag such as --aiken, which takes no value.
    const char* ValueName;
};

// An entry is registered with the parser only when the command's allowed set names it, so an
// option that only another command takes is rejected as unknown.
constexpr KnownOption kKnownOptions[] = {
    {"output", "FILE"}, {"title", "TEXT"}, {"settings", "FILE"}, {"aiken", nullptr},
    {"gift", nullptr},  {"moodle-xml", nullptr}, {"skip-unsupported", nullptr},
};

// Parses the arguments after the command with QCommandLineParser. allowed
// names the options the command takes; every command takes -h/--help.
std::optional<Options> ParseOptions(const QString& command, const QStringList& args, const std::set<QString>& allowed)
{
    QCommandLineParser parser;
    // In this mode a word after a single dash is read as packed short options, not as one long
    // option, so long options need their two dashes.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    // -h/--help is added for every command, whatever allowed holds.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    for (const KnownOption& known : kKnownOptions) {
        const QString name = QLatin1String(known.Name);
        if (!allowed.count(name))
            continue;
        QStringList names{name};
        // -o is the only short form besides -h.
        if (name == QLatin1String("output"))
            names.prepend(QStringLiteral("o"));
        parser.addOption(known.ValueName ? QCommandLineOption(names, QString(), QLatin1String(known.ValueName))
                                        : QCommandLineOption(names));
    }
    // parse() takes the first element as the program's name, so a name is put before the command's
    // own arguments. An option the command does not take, or one lacking its value, fails here.
    if (!parser.parse(QStringList{QStringLiteral("qavbank")} + args)) {
        QString message = parser.errorText();
        // A trailing period is dropped because the message goes on with the help hint in
        // parentheses.
        if (message.endsWith(u'.'))
            message.chop(1);
        Err(QStringLiteral("%1: %2 (see qavbank %1 --help)").arg(command, message));
        return std::nullopt;
    }
    // parser.isSet and parser.value are only asked about options that were added for this command;
    // for any other name the lambdas give false or an empty string.
    const auto isSet = [&](const char* name) { return allowed.count(QLatin1String(name)) && parser.isSet(QLatin1String(name)); };
    const auto value = [&](const char* name) { return isSet(name) ? parser.value(QLatin1String(name)) : QString(); };
    Options options;
    options.Positional = parser.positionalArguments();
    // Help is read even when the other arguments are incomplete, so main can print it before
    // checking them.
    options.Help = parser.isSet(help);
    options.Aiken = isSet("aiken");
    options.Gift = isSet("gift");
    options.MoodleXml = isSet("moodle-xml");
    options.SkipUnsupported = isSet("skip-unsupported");
    options.Output = value("output");
    options.Title = value("title");
    options.HaveTitle = isSet("title");
    options.Settings = value("settings");
    return options;
}

// The pass phrase to use; never printed.
std::optional<QString> PassPhrase(const Options& options)
{
    // Without --settings, or with an empty value, the installation's own pass phrase is used.
    if (options.Settings.isEmpty())
        return qav::InstallationPassPhrase();
    // ReadPassPhraseSetting is reached only for a path naming an existing regular file; a folder
    // or a missing path fails here with its own message.
    if (!QFileInfo(options.Settings).isFile()) {
        Err(QStringLiteral("settings file %1 does not exist").arg(options.Settings));
        return std::nullopt;
    }
    return qav::ReadPassPhraseSetting(options.Settings);
}

// The largest source build reads. Reading a source takes memory many times
// its size (its text, the bank's lines, their cipher text and the bank read
// back to check it), so a bound on the source is a bound on the tool: a
// source of 16 MiB takes a few hundred megabytes. It is ample for any bank:
// a thousand questions of platform XML are a few megabytes, and the rest
// holds dozens of embedded images; a larger export is split by category.
constexpr qint64 kMaxSourceBytes = 16 * 1024 * 1024;

// The whole of the file at path, read only when it holds at most maxBytes.
std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    const QFileInfo info(path);
    // A folder is refused by name before any open or read is tried.
    if (info.isDir()) {
        Err(QStringLiteral("%1: is a folder").arg(path));
        return std::nullopt;
    }
    // Both size checks below give the same message, and the lambda returns nullopt so each one can
    // return its result directly. For kMaxSourceBytes, maxBytes / (1024 * 1024) prints 16.
    const auto tooLarge = [&] {
        Err(QStringLiteral("%1: larger than %2 MiB, the most a source may have; it is not read")
                .arg(path)
                .arg(maxBytes / (1024 * 1024)));
        return std::nullopt;
    };
    // A regular file's size is known up front, so a file of 16777217 bytes is refused against the
    // 16777216 limit without being opened.
    if (info.isFile() && info.size() > maxBytes)
        return tooLarge();
    if (!file.open(QIODevice::ReadOnly)) {
        Err(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    // What is no regular file (a pipe) tells its size only by being read.
    QByteArray bytes = file.read(maxBytes + 1);
    // A read error is checked apart from the length, so a read cut short by an error is not taken
    // for a small file.
    if (file.error() != QFileDevice::NoError) {
        Err(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    // Reading maxBytes + 1 bytes lets one extra byte prove the input too large. A pipe giving
    // exactly 16777216 bytes passes, one giving 16777217 is refused, and at most one byte past the
    // limit is ever held.
    if (bytes.size() > maxBytes)
        return tooLarge();
    return bytes;
}

// Formats a load failure as "path: description [number, in procedure]", giving the error's number
// and the procedure that raised it.
QString DescribeFailure(const QString& path, const qav::QuestionFileError& e)
{
    return QStringLiteral("%1: %2 [%3, in %4]").arg(path, e.info().Description).arg(e.info().Number).arg(e.Site().Procedure);
}

// Writes bytes to path atomically, its folder created; false after telling why.
bool WriteAtomically(const QString& path, const QByteArray& bytes)
{
    // The output's folder is made first, as the help promises; if that fails, the open below fails
    // and reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed or short
    // write leaves any existing file at path as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        Err(QStringLiteral("%1: %2").arg(path, out.errorString()));
        return false;
    }
    return true;
}

// Reads the source and parses it by format, then composes the bank lines, enciphers them and
// checks that the cipher text reads back as the same bank. The file is written only after all of
// that, so a failure at any step leaves the output untouched.
int Build(const Options& options, const QString& passPhrase)
{
    if (options.Positional.size() != 1 || options.Output.isEmpty()) {
        Err(QStringLiteral("build: needs one SOURCE and -o FILE (see qavbank build --help)"));
        return kUsage;
    }
    // Counting the flags as integers catches any two of the three given together; --gift with
    // --moodle-xml gives 0 + 1 + 1 = 2.
    if (int(options.Aiken) + int(options.Gift) + int(options.MoodleXml) > 1) {
        Err(QStringLiteral("build: --aiken, --gift and --moodle-xml choose one format (see qavbank build --help)"));
        return kUsage;
    }
    const QString source = options.Positional[0];
    // The size bound is checked before parsing, so a source over 16 MiB never reaches a parser.
    const std::optional<QByteArray> text = ReadWholeFile(source, kMaxSourceBytes);
    if (!text)
        return kFailure;

    // A format given by option wins over the name's ending.
    const QString suffix = QFileInfo(source).suffix().toLower();
    // "bank.TXT" with no format option has the suffix "txt" after toLower and is read as Aiken.
    // "bank.xml" with --gift is read as GIFT because chosen turns every suffix test off. Any other
    // name with no option is read as a bank source.
    const bool chosen = options.Aiken || options.Gift || options.MoodleXml;
    const bool aiken = options.Aiken || (!chosen && (suffix == QLatin1String("txt") || suffix == QLatin1String("aiken")));
    const bool gift = options.Gift || (!chosen && suffix == QLatin1String("gift"));
    const bool moodleXml = options.MoodleXml || (!chosen && suffix == QLatin1String("xml"));
    qav::BankContent bank;
    std::vector<qav::ClearLine> lines;
    try {
        if (gift || moodleXml || aiken) {
            // At most one of gift, aiken and moodleXml is true here, so the order of the tests
            // does not change which parser runs.
            ImportedBank imported = gift    ? ParseGift(*text, source, options.Title)
                                    : aiken ? ParseAiken(*text, source, options.Title)
                                            : ParseMoodleXml(*text, source, options.Title);
            // Without --skip-unsupported a malformed question is a fault of the
            // source, told as such.
            const auto malformed = std::find_if(imported.Unsupported.begin(), imported.Unsupported.end(),
                                                [](const UnsupportedQuestion& q) { return q.Malformed; });
            // Only the first malformed question is told, and the build stops before the
            // unsupported ones are listed.
            if (malformed != imported.Unsupported.end() && !options.SkipUnsupported) {
                Err(QStringLiteral("%1: %2").arg(malformed->Where, malformed->Kind));
                return kFailure;
            }
            // Every unsupported question is named before the count, so the author sees each one
            // whether the build goes on or stops.
            for (const UnsupportedQuestion& q : imported.Unsupported)
                Err(options.SkipUnsupported ? QStringLiteral("%1: skipped: %2").arg(q.Where, q.Kind)
                                            : QStringLiteral("%1: %2: not supported").arg(q.Where, q.Kind));
            if (!imported.Unsupported.empty() && !options.SkipUnsupported) {
                Err(QStringLiteral("%1: %2 question(s) of kinds a bank cannot hold; --skip-unsupported builds the rest")
                        .arg(source, QString::number(imported.Unsupported.size())));
                return kFailure;
            }
            // Skipping can leave nothing, and a bank without questions is refused rather than
            // written.
            if (imported.Bank.Questions.empty()) {
                Err(QStringLiteral("%1: no question a bank can hold").arg(source));
                return kFailure;
            }
            bank = std::move(imported.Bank);
        } else {
            // A bank source carries its own title, so --title is optional here, unlike for the
            // three platform formats.
            bank = ParseBankSource(*text, source);
        }
        // This applies after every format, so --title also replaces a bank source's @title;
        // HaveTitle decides, not whether Title is empty.
        if (options.HaveTitle)
            bank.Title = options.Title;
        // ComposeBankLines is inside the try so that a QavError it throws is reported against the
        // source, like a parse fault.
        lines = qav::ComposeBankLines(bank);
    } catch (const SourceError& e) {
        Err(QString::fromStdString(e.what()));
        return kFailure;
    } catch (const qav::QavError& e) {
        Err(QStringLiteral("%1: %2").arg(source, e.info().Description));
        return kFailure;
    }
    // Only a warning: the bank is still written, but a title matching neither test is listed in no
    // menu.
    if (!qav::IsExamTitle(bank.Title) && !qav::IsQuizTitle(bank.Title))
        Err(QStringLiteral("warning: %1: the title holds neither \"qav demo\" nor \"domain demo\": "
                           "the program will not list this bank")
                .arg(source));

    QByteArray bytes;
    try {
        // Enciphering can fail on its own, for instance on the pass phrase; that failure is told
        // against the source and nothing is written.
        bytes = qav::EncipherBankLines(lines, passPhrase);
    } catch (const qav::QavError& e) {
        Err(QStringLiteral("%1: %2").arg(source, e.info().Description));
        return kFailure;
    }
    try {
        // The cipher text is read back and compared with the bank it came from. A mismatch is
        // reported as the tool's own internal error, not the source's, and nothing is written.
        qav::CheckBankReadsBack(bytes, bank, passPhrase);
    } catch (const qav::QavError& e) {
        Err(QStringLiteral("%1: internal error: %2").arg(source, e.info().Description));
        return kFailure;
    }
    // The pane warnings come from the bank as the program loads it from these bytes, not from the
    // parsed source, so they match what a reader of the file will see.
    const qav::QuestionBank written = qav::LoadQuestionData(bytes, passPhrase).Bank;
    for (const QString& warning : PaneWarnings(written))
        Err(QStringLiteral("warning: %1: %2").arg(source, warning));

    return WriteAtomically(options.Output, bytes) ? kOk : kFailure;
}

// The title, questions and load report of one bank file, gathered by Load for dump, check and
// export.
struct LoadedBank {
    QString Title;
    qav::QuestionBank Bank;
    qav::LoadReport Report;
};

// Returns nullopt after reporting why. Callers tell a usage error from a read failure by the count
// of positional arguments.
std::optional<LoadedBank> Load(const QString& command, const Options& options, const QString& passPhrase)
{
    if (options.Positional.size() != 1) {
        Err(QStringLiteral("%1: needs one FILE (see qavbank %1 --help)").arg(command));
        return std::nullopt;
    }
    const QString path = options.Positional[0];
    LoadedBank loaded;
    // The title first: it is read only as far as a title can reach, so a file
    // that is no bank (a first line of megabytes, a link to an endless device)
    // stops here before the load reads it whole. GetTitle's own failures (a
    // file that cannot be opened or read, an empty one) wait for the load, so
    // that a file the load cannot open is still reported as the load's failure.
    std::optional<qav::QuestionFileError> titleFailure;
    try {
        loaded.Title = qav::GetTitle(path, passPhrase);
    } catch (const qav::QuestionFileError& e) {
        // Only a failure raised inside GetTitle itself is held back. One from any other procedure
        // is reported at once, and the load is never tried.
        if (e.Site().Procedure != qav::logsite::GetTitle.Procedure) {
            Err(DescribeFailure(path, e));
            return std::nullopt;
        }
        titleFailure = e;
    }
    try {
        // The load runs even after a held title failure, so a file it cannot open is reported with
        // the load's own error.
        qav::LoadedBank read = qav::LoadQuestionFile(path, passPhrase);
        loaded.Bank = std::move(read.Bank);
        loaded.Report = read.Report;
        // When the load succeeds but the title could not be read, the held title failure is
        // reported after all, so a bank is never used without its title.
        if (titleFailure)
            throw *titleFailure;
    } catch (const qav::QuestionFileError& e) {
        Err(DescribeFailure(path, e));
        return std::nullopt;
    }
    return loaded;
}

int Dump(const Options& options, const QString& passPhrase)
{
    const std::optional<LoadedBank> loaded = Load(QStringLiteral("dump"), options, passPhrase);
    // A wrong argument count gives status 2, and a file that cannot be read gives 1.
    if (!loaded)
        return options.Positional.size() == 1 ? kFailure : kUsage;
    const qav::QuestionBank& bank = loaded->Bank;
    QJsonArray questions;
    // The bank numbers its questions from 1, so the loop runs from 1 to Count() inclusive.
    for (int i = 1; i <= bank.Count(); ++i) {
        const qav::QuestionRecord& r = bank.Question(i);
        QJsonObject question{{QStringLiteral("question"), r.Question},
                             {QStringLiteral("explanation"), r.Explanation},
                             {QStringLiteral("answer"), r.Answer}};
        const bool several = r.Kind == qav::QuestionKind::SeveralRight;
        // Any kind other than SeveralRight and TrueFalse is written as "one".
        question[QStringLiteral("kind")] = several                                  ? QStringLiteral("several")
                                           : r.Kind == qav::QuestionKind::TrueFalse ? QStringLiteral("truefalse")
                                                                                    : QStringLiteral("one");
        // "hint" appears only for kind "several"; any hint other than Count or All is written as
        // "none".
        if (several)
            question[QStringLiteral("hint")] = r.Hint == qav::ChooseHint::Count ? QStringLiteral("count")
                                               : r.Hint == qav::ChooseHint::All ? QStringLiteral("all")
                                                                                : QStringLiteral("none");
        questions.append(question);
    }
    const QJsonObject dump{{QStringLiteral("title"), loaded->Title},
                           {QStringLiteral("intro"), bank.Intro()},
                           {QStringLiteral("count"), bank.Count()},
                           {QStringLiteral("corrupt"), loaded->Report.Corrupt},
                           {QStringLiteral("questions"), questions}};
    // Compact form plus one newline gives exactly one line of JSON for each run.
    const QByteArray json = QJsonDocument(dump).toJson(QJsonDocument::Compact) + '\n';
    Out(json);
    return kOk;
}

int Check(const Options& options, const QString& passPhrase)
{
    const std::optional<LoadedBank> loaded = Load(QStringLiteral("check"), options, passPhrase);
    if (!loaded)
        return options.Positional.size() == 1 ? kFailure : kUsage;
    const qav::QuestionBank& bank = loaded->Bank;
    const qav::LoadReport& report = loaded->Report;

    const bool exam = qav::IsExamTitle(loaded->Title);
    const bool quiz = qav::IsQuizTitle(loaded->Title);
    // A title that passes both tests is listed in both menus; one that passes neither gets no
    // menu.
    const QString kind = exam && quiz ? QStringLiteral("exam and domain quiz (listed in both menus)")
                         : exam       ? QStringLiteral("exam")
                         : quiz       ? QStringLiteral("domain quiz")
                                      : QStringLiteral("none (not listed in any menu)");
    // Errors and warnings come from CheckLoadedBank; this function only prints them and picks the
    // status.
    const BankFindings findings = CheckLoadedBank(loaded->Title, bank, report);
    const QStringList& errors = findings.Errors;
    const QStringList& warnings = findings.Warnings;

    QString text;
    text += QStringLiteral("File:      %1\n").arg(options.Positional[0]);
    text += QStringLiteral("Title:     %1\n").arg(loaded->Title);
    text += QStringLiteral("Kind:      %1\n").arg(kind);
    text += QStringLiteral("Questions: %1\n").arg(bank.Count());
    text += QStringLiteral("Lines:     %1\n").arg(report.PhysicalLines);
    for (const QString& e : errors)
        text += QStringLiteral("error:     %1\n").arg(e);
    for (const QString& w : warnings)
        text += QStringLiteral("warning:   %1\n").arg(w);
    // The result line takes the first case that holds, in this order: corrupt, errors, warnings,
    // sound.
    text += report.Corrupt ? QStringLiteral("Result:    corrupt (the program shows its corrupt-file message)\n")
            : !errors.isEmpty() ? QStringLiteral("Result:    loads, but has errors\n")
            : !warnings.isEmpty() ? QStringLiteral("Result:    sound, with warnings\n")
                                  : QStringLiteral("Result:    sound\n");
    Out(text);
    // Warnings alone leave the status at 0; any error gives 3.
    return errors.isEmpty() ? kOk : kProblems;
}

// The format export writes: the option's, else the output name's ending.
std::optional<ExportFormat> ExportFormatOf(const Options& options)
{
    // Exactly one of --gift and --moodle-xml picks the format outright, whatever OUT ends in.
    if (options.Gift != options.MoodleXml)
        return options.Gift ? ExportFormat::Gift : ExportFormat::MoodleXml;
    const QString suffix = QFileInfo(options.Output).suffix().toLower();
    // Reached with both flags set or neither; both set gives no format, which Export reports as a
    // usage error.
    if (options.Gift)
        return std::nullopt;
    // Without a flag the suffix decides: ".qsrc" gives a bank source, ".gift" GIFT, ".xml" Moodle
    // XML, and any other ending nothing. "out.XML" gives Moodle XML because of toLower.
    if (suffix == QLatin1String("qsrc"))
        return ExportFormat::BankSource;
    if (suffix != QLatin1String("gift") && suffix != QLatin1String("xml"))
        return std::nullopt;
    return suffix == QLatin1String("gift") ? ExportFormat::Gift : ExportFormat::MoodleXml;
}

int Export(const Options& options, const QString& passPhrase)
{
    const std::optional<ExportFormat> format = ExportFormatOf(options);
    // A missing format shares one usage message with a missing FILE or -o.
    if (options.Positional.size() != 1 || options.Output.isEmpty() || !format) {
        Err(QStringLiteral("export: needs one FILE, -o OUT and one format: --gift, --moodle-xml, or OUT ending in "
                           ".gift, .xml or .qsrc (see qavbank export --help)"));
        return kUsage;
    }
    const std::optional<LoadedBank> loaded = Load(QStringLiteral("export"), options, passPhrase);
    // A wrong FILE count has already returned kUsage above, so a failed load here is always a read
    // failure.
    if (!loaded)
        return kFailure;
    const QString& path = options.Positional[0];
    const BankExport exported = ExportBank(loaded->Title, loaded->Bank, *format, passPhrase);
    for (const QString& fault : exported.Faults)
        Err(QStringLiteral("%1: %2").arg(path, fault));
    // Any fault stops the export before warnings are shown or anything is written.
    if (!exported.Faults.isEmpty())
        return kFailure;
    for (const QString& warning : exported.Warnings)
        Err(QStringLiteral("warning: %1: %2").arg(path, warning));
    // Warnings do not stop the write; the file is written with them.
    return WriteAtomically(options.Output, exported.Bytes) ? kOk : kFailure;
}

// The longest line decrypt-line reads: 64 MiB of hex, a message of 32 MiB.
// The loader sets lines no bound, and a question with its choices is a few
// kilobytes enciphered, so this is thousands of times any line a bank holds;
// yet it keeps what one line costs the tool (the line, its UTF-16 copy, its
// bytes and its text) to a few hundred megabytes however long the input.
constexpr qsizetype kMaxCipherLine = 64 * 1024 * 1024;

// The longest line encrypt-line reads. A byte of UTF-8 becomes at most two
// bytes of UTF-16 and the frame adds a 4-byte length, so the cipher text of
// every line it takes is one that decrypt-line reads back.
constexpr qsizetype kMaxClearLine = (kMaxCipherLine / 2 - 4) / 2;

// Turns one line of standard input into one line of output; on failure it
// reports why (with the line's number) and gives nothing.
using LineConversion = std::function<std::optional<QByteArray>(QByteArrayView line, qint64 number)>;

// Converts standard input line by line, printing each result as it goes, so
// that input of any size takes bounded memory. A line that fails or is longer
// than maxLength bytes is printed as an empty line and makes the exit status 1.
int ConvertStdinLines(qsizetype maxLength, const QString& unit, const LineConversion& convert)
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return kOk;
    int status = kOk;
    // Lines are read one at a time with maxLength as the bound, and each result is printed before
    // the next line is read.
    qav::TextLineReader lines(in, maxLength);
    while (const std::optional<qav::TextLine> line = lines.Next()) {
        std::optional<QByteArray> out;
        // An overlong line is never passed to convert. It is reported here and ends like a line
        // that convert rejects: an empty output line and status 1.
        if (line->TooLong)
            Err(QStringLiteral("line %1: longer than %2 %3, the most a line may have; it is not read")
                    .arg(line->Number)
                    .arg(maxLength)
                    .arg(unit));
        else
            out = convert(line->Text, line->Number);
        if (!out)
            status = kFailure;
        // Every input line gives exactly one output line, empty when it failed, so output line n
        // always answers input line n.
        Out(out.value_or(QByteArray()) + '\n');
    }
    // Output already printed stays; a read error only turns the status to 1.
    if (lines.ReadFailed()) {
        Err(QStringLiteral("standard input: %1").arg(in.errorString()));
        status = kFailure;
    }
    return status;
}

// One line of encrypt-line: UTF-8 text in, upper-case hex out.
std::optional<QByteArray> EncipherLine(QByteArrayView line, qint64 number, const QString& passPhrase)
{
    // Decoding is strict: a line with an invalid sequence is refused, not enciphered with
    // replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(line);
    if (decoder.hasError()) {
        Err(QStringLiteral("line %1: not valid UTF-8 text").arg(number));
        return std::nullopt;
    }
    // An empty line is refused here, before EncryptString is tried.
    if (text.isEmpty()) {
        Err(QStringLiteral("line %1: an empty line cannot be enciphered").arg(number));
        return std::nullopt;
    }
    try {
        // The hex cipher text is ASCII, so toLatin1 keeps it character for character.
        return qav::EncryptString(text, passPhrase).toLatin1();
    } catch (const qav::QavError& e) {
        Err(QStringLiteral("line %1: %2").arg(number).arg(e.info().Description));
        return std::nullopt;
    }
}

// One line of decrypt-line: hex with or without its '#' in, UTF-8 text out.
std::optional<QByteArray> DecipherLine(QByteArrayView line, qint64 number, const QString& passPhrase,
                                       qav::RijndaelCipher& cipher)
{
    // Only one leading '#' is removed; "##AB" is passed on as "#AB".
    if (line.startsWith('#'))
        line = line.sliced(1);
    try {
        // fromLatin1 turns each input byte into one character, so DecryptString sees the line's
        // bytes unchanged.
        return qav::DecryptString(QString::fromLatin1(line), passPhrase, cipher).toUtf8();
    } catch (const qav::QavError& e) {
        Err(QStringLiteral("line %1: %2").arg(number).arg(e.info().Description));
        return std::nullopt;
    }
}

int EncryptLines(const QString& passPhrase)
{
    // The bound is kMaxClearLine, (33554432 - 4) / 2 = 16777214 bytes of UTF-8. A line at that
    // limit enciphers to at most the 64 MiB of hex that decrypt-line accepts.
    return ConvertStdinLines(kMaxClearLine, QStringLiteral("bytes"), [&](QByteArrayView line, qint64 number) {
        return EncipherLine(line, number, passPhrase);
    });
}

int DecryptLines(const QString& passPhrase)
{
    // One cipher object serves every line. The lambda captures it by reference, and it lives as
    // long as ConvertStdinLines runs.
    qav::RijndaelCipher cipher;
    return ConvertStdinLines(kMaxCipherLine, QStringLiteral("characters of cipher text"),
                             [&](QByteArrayView line, qint64 number) {
                                 return DecipherLine(line, number, passPhrase, cipher);
                             });
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // With no command, the main help goes to standard error and the status is 2.
    if (args.size() < 2) {
        std::fputs(kMainHelp, stderr);
        return kUsage;
    }
    const QString command = args[1];
    // "help" is accepted as a command word besides -h and --help.
    if (command == QLatin1String("-h") || command == QLatin1String("--help") || command == QLatin1String("help")) {
        std::fputs(kMainHelp, stdout);
        return kOk;
    }
    // The options each command takes; a command missing from this map is unknown. Names here must
    // match kKnownOptions, and keys must match kCommandHelp.
    static const std::map<QString, std::set<QString>> kAllowed = {
        {QStringLiteral("build"), {"output", "aiken", "gift", "moodle-xml", "skip-unsupported", "title", "settings"}},
        {QStringLiteral("dump"), {"settings"}},
        {QStringLiteral("check"), {"settings"}},
        {QStringLiteral("export"), {"output", "gift", "moodle-xml", "settings"}},
        {QStringLiteral("encrypt-line"), {"settings"}},
        {QStringLiteral("decrypt-line"), {"settings"}},
    };
    const auto allowed = kAllowed.find(command);
    if (allowed == kAllowed.end()) {
        Err(QStringLiteral("unknown command \"%1\" (see qavbank --help)").arg(command));
        return kUsage;
    }
    // args.mid(2) drops the program and the command, so the parser sees only the command's own
    // arguments.
    const std::optional<Options> options = ParseOptions(command, args.mid(2), allowed->second);
    if (!options)
        return kUsage;
    // Help wins over everything after it: "build --help" prints build's help without SOURCE and
    // without looking for a pass phrase.
    if (options->Help) {
        std::fputs(kCommandHelp.at(command), stdout);
        return kOk;
    }
    // The two line commands read standard input only, so any positional argument is a usage error.
    if ((command == QLatin1String("encrypt-line") || command == QLatin1String("decrypt-line")) &&
        !options->Positional.isEmpty()) {
        Err(QStringLiteral("%1: reads standard input and takes no arguments").arg(command));
        return kUsage;
    }
    // The pass phrase is found before dispatch, so a bad --settings path stops every command with
    // status 1 before any input is read.
    const std::optional<QString> passPhrase = PassPhrase(*options);
    if (!passPhrase)
        return kFailure;

    // Every command ends with a message and a status, also when the input is
    // more than memory holds.
    try {
        if (command == QLatin1String("build"))
            return Build(*options, *passPhrase);
        if (command == QLatin1String("dump"))
            return Dump(*options, *passPhrase);
        if (command == QLatin1String("check"))
            return Check(*options, *passPhrase);
        if (command == QLatin1String("export"))
            return Export(*options, *passPhrase);
        if (command == QLatin1String("encrypt-line"))
            return EncryptLines(*passPhrase);
        // Only decrypt-line can reach here, since kAllowed admits no other command name.
        return DecryptLines(*passPhrase);
    } catch (const std::bad_alloc&) {
        // An allocation failure anywhere in a command ends with this message and status 1, not an
        // uncaught exception.
        Err(QStringLiteral("%1: out of memory").arg(command));
        return kFailure;
    }
}
