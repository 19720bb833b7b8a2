#pragma once
// The program's texts are English, but a text that shows a count ("%n
// questions are flagged for review. ...") reads right for every count only
// with its plural forms, which Qt takes from a translation: the English one
// (translations/qav-demo_en.ts) holds only those forms. It is installed
// first, for every user; a translation of the user's language goes over it.
#include <QString>
#include <QTranslator>

namespace qav {

// Loads the English plural forms from translationsFolder (the program's
// translations folder) into translator; false when they are not there.
inline bool LoadEnglishPluralForms(QTranslator& translator, const QString& translationsFolder)
{
    return translator.load(QStringLiteral("qav-demo_en"), translationsFolder);
}

}  // namespace qav
