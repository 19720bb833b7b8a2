<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>qav::AboutBox</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>qav::AboutText</name>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>Date: %1/%2/%3</source>
        <translation>Datum: %2.%1.%3</translation>
    </message>
    <message>
        <source>The QAV Demo developers</source>
        <translation>Die Entwickler von QAV Demo</translation>
    </message>
    <message>
        <source>%1 is made and owned by the QAV Demo developers.</source>
        <translation>%1 wird von den Entwicklern von QAV Demo erstellt und ist ihr Eigentum.</translation>
    </message>
    <message>
        <source>Warning: this program is protected by copyright law. Reproducing or distributing it, or any part of it, without permission is not allowed.</source>
        <translation>Warnung: Dieses Programm ist urheberrechtlich geschützt. Es ganz oder teilweise ohne Erlaubnis zu vervielfältigen oder zu verbreiten, ist nicht gestattet.</translation>
    </message>
</context>
<context>
    <name>qav::AnswerPage</name>
    <message>
        <source>%1, Question %2 of %3</source>
        <translation>%1, Frage %2 von %3</translation>
    </message>
    <message>
        <source>Answer: </source>
        <translation>Antwort: </translation>
    </message>
    <message>
        <source>Explanation: </source>
        <translation>Erklärung: </translation>
    </message>
</context>
<context>
    <name>qav::CatalogueMenus</name>
    <message>
        <source>Exam 1</source>
        <translation>Prüfung 1</translation>
    </message>
    <message>
        <source>Domain Quiz 1</source>
        <translation>Themen-Quiz 1</translation>
    </message>
</context>
<context>
    <name>qav::ExamKind</name>
    <message>
        <source>The exam will now begin. Press OK to continue.</source>
        <translation>Die Prüfung beginnt jetzt. Klicken Sie auf OK, um fortzufahren.</translation>
    </message>
    <message>
        <source>The Domain Quiz will now begin. Press OK to continue.</source>
        <translation>Das Themen-Quiz beginnt jetzt. Klicken Sie auf OK, um fortzufahren.</translation>
    </message>
    <message>
        <source>Exam</source>
        <translation>Prüfung</translation>
    </message>
    <message>
        <source>Domain Quiz</source>
        <translation>Themen-Quiz</translation>
    </message>
    <message>
        <source>Are you sure you wish to terminate the current Exam?</source>
        <translation>Möchten Sie die laufende Prüfung wirklich beenden?</translation>
    </message>
    <message>
        <source>Are you sure you wish to terminate the current Domain Quiz?</source>
        <translation>Möchten Sie das laufende Themen-Quiz wirklich beenden?</translation>
    </message>
</context>
<context>
    <name>qav::ExitConfirmation</name>
    <message>
        <source>Exit %1</source>
        <translation>%1 beenden</translation>
    </message>
    <message>
        <source>Are you sure you wish to exit %1?</source>
        <translation>Möchten Sie %1 wirklich beenden?</translation>
    </message>
    <message>
        <source>Click here to exit MERIX Examinarium</source>
        <translation>Hier klicken, um MERIX Examinarium zu beenden</translation>
    </message>
</context>
<context>
    <name>qav::HtmlPane</name>
    <message>
        <source>The page cannot be displayed.</source>
        <translation>Die Seite kann nicht angezeigt werden.</translation>
    </message>
</context>
<context>
    <name>qav::MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New Domain Quiz or Exam</source>
        <translation>&amp;Neues Themen-Quiz oder neue Prüfung</translation>
    </message>
    <message>
        <source>Select Domain &amp;Quiz</source>
        <translation>Themen-&amp;Quiz wählen</translation>
    </message>
    <message>
        <source>Select &amp;Exam</source>
        <translation>&amp;Prüfung wählen</translation>
    </message>
    <message>
        <source>&amp;Load Previous Domain Quiz or Exam</source>
        <translation>Früheres Quiz oder frühere Prüfung &amp;laden</translation>
    </message>
    <message>
        <source>Load Domain &amp;Quiz</source>
        <translation>Themen-&amp;Quiz laden</translation>
    </message>
    <message>
        <source>Load &amp;Exam</source>
        <translation>&amp;Prüfung laden</translation>
    </message>
    <message>
        <source>&amp;View Previous Scores</source>
        <translation>Frühere &amp;Ergebnisse anzeigen</translation>
    </message>
    <message>
        <source>View &amp;Progress</source>
        <translation>&amp;Fortschritt anzeigen</translation>
    </message>
    <message>
        <source>Practise &amp;Missed Questions</source>
        <translation>&amp;Verpasste Fragen üben</translation>
    </message>
    <message>
        <source>&amp;Save Domain Quiz or Exam</source>
        <translation>Themen-Quiz oder Prüfung &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Please wait while the questions are loaded...</source>
        <translation>Bitte warten, die Fragen werden geladen...</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>E&amp;xit %1</source>
        <translation>%1 &amp;beenden</translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation>Ü&amp;ber %1</translation>
    </message>
</context>
<context>
    <name>qav::OptionsWizard</name>
    <message>
        <source>Configuration Wizard</source>
        <translation>Konfigurationsassistent</translation>
    </message>
    <message>
        <source>Question Settings</source>
        <translation>Frageneinstellungen</translation>
    </message>
    <message>
        <source>Time for Each Question</source>
        <translation>Zeit für jede Frage</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Sekunde</translation>
    </message>
    <message>
        <source>Question Font Size</source>
        <translation>Schriftgröße der Fragen</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig stellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The options file could not be written. The settings have not been changed.</source>
        <translation>Die Optionsdatei konnte nicht geschrieben werden. Die Einstellungen wurden nicht geändert.</translation>
    </message>
    <message>
        <source>If you have modified the time per question, the change will take place upon loading a new chapter.</source>
        <translation>Wenn Sie die Zeit pro Frage geändert haben, gilt die Änderung ab dem Laden eines neuen Kapitels.</translation>
    </message>
    <message>
        <source>If you have modified the font size, the change will take place when a new question is loaded.</source>
        <translation>Wenn Sie die Schriftgröße geändert haben, gilt die Änderung ab der nächsten geladenen Frage.</translation>
    </message>
</context>
<context>
    <name>qav::ProgressWindow</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>&amp;Bank:</source>
        <translation>&amp;Fragenkatalog:</translation>
    </message>
    <message>
        <source>Latest domain quiz scores</source>
        <translation>Letzte Ergebnisse der Themen-Quiz</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>qav::QuestionDialog</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>qav::QuizScoreBars</name>
    <message>
        <source>Latest domain quiz scores</source>
        <translation>Letzte Ergebnisse der Themen-Quiz</translation>
    </message>
    <message>
        <source> (weakest)</source>
        <translation> (am schwächsten)</translation>
    </message>
</context>
<context>
    <name>qav::ScoreHistory</name>
    <message>
        <source>%1 (Saved on: %2)</source>
        <translation>%1 (Gespeichert am: %2)</translation>
    </message>
</context>
<context>
    <name>qav::ScoreMenu</name>
    <message>
        <source>No scores available</source>
        <translation>Keine Ergebnisse vorhanden</translation>
    </message>
</context>
<context>
    <name>qav::ScoreTrendChart</name>
    <message>
        <source>Score chart</source>
        <translation>Ergebnisdiagramm</translation>
    </message>
</context>
<context>
    <name>qav::Scoring</name>
    <message>
        <source>Your answer: </source>
        <translation>Ihre Antwort: </translation>
    </message>
    <message>
        <source>The correct answer is: </source>
        <translation>Die richtige Antwort ist: </translation>
    </message>
    <message>
        <source>Explanation: </source>
        <translation>Erklärung: </translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>KEINE</translation>
    </message>
    <message>
        <source>%1 | Question %2 of %3</source>
        <translation>%1 | Frage %2 von %3</translation>
    </message>
</context>
</TS>
