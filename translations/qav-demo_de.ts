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
    <message>
        <source>Answers: </source>
        <translation>Antworten: </translation>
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
    <name>qav::CloseExplanationDialog</name>
    <message>
        <source>Are you sure you wish to close the Explanation window? This will reset the Exam</source>
        <translation>Möchten Sie das Erklärungsfenster wirklich schließen? Die Prüfung wird damit zurückgesetzt</translation>
    </message>
    <message>
        <source>Are you sure you wish to close the Explanation window? This will reset the Domain Quiz.</source>
        <translation>Möchten Sie das Erklärungsfenster wirklich schließen? Das Themen-Quiz wird damit zurückgesetzt.</translation>
    </message>
    <message>
        <source>Are you sure you wish to close the Explanation window? This will reset the exam or quiz.</source>
        <translation>Möchten Sie das Erklärungsfenster wirklich schließen? Die Prüfung oder das Quiz wird damit zurückgesetzt.</translation>
    </message>
    <message>
        <source>Exit Explanation Dialog</source>
        <translation>Erklärungen schließen</translation>
    </message>
</context>
<context>
    <name>qav::Countdown</name>
    <message numerus="yes">
        <source>%n minutes left</source>
        <translation>
            <numerusform>Noch %n Minute</numerusform>
            <numerusform>Noch %n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n seconds left</source>
        <translation>
            <numerusform>Noch %n Sekunde</numerusform>
            <numerusform>Noch %n Sekunden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qav::CustomExamWindow</name>
    <message>
        <source>Custom Exam</source>
        <translation>Eigene Prüfung</translation>
    </message>
    <message>
        <source>&amp;Domains to draw from:</source>
        <translation>&amp;Themen, aus denen gezogen wird:</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n question(s), %2 missed)</source>
        <translation>
            <numerusform>%1 (%n Frage, %2 verpasst)</numerusform>
            <numerusform>%1 (%n Fragen, %2 verpasst)</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Number of questions:</source>
        <translation>&amp;Anzahl der Fragen:</translation>
    </message>
    <message>
        <source>All questions</source>
        <translation>Alle Fragen</translation>
    </message>
    <message>
        <source>Only missed questions</source>
        <translation>Nur verpasste Fragen</translation>
    </message>
    <message>
        <source>Only questions never answered</source>
        <translation>Nur nie beantwortete Fragen</translation>
    </message>
    <message>
        <source>&amp;Which questions:</source>
        <translation>&amp;Welche Fragen:</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>&amp;Time per question:</source>
        <translation>&amp;Zeit pro Frage:</translation>
    </message>
    <message>
        <source>At the end</source>
        <translation>Am Ende</translation>
    </message>
    <message>
        <source>After each question (study mode)</source>
        <translation>Nach jeder Frage (Lernmodus)</translation>
    </message>
    <message>
        <source>&amp;Show the answers:</source>
        <translation>Antworten &amp;zeigen:</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message numerus="yes">
        <source>%n question(s) to draw from</source>
        <translation>
            <numerusform>%n Frage zur Auswahl</numerusform>
            <numerusform>%n Fragen zur Auswahl</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qav::DomainResults</name>
    <message>
        <source>Other questions</source>
        <translation>Weitere Fragen</translation>
    </message>
    <message>
        <source>Domain</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Richtig</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Results by domain</source>
        <translation>Ergebnisse nach Bereich</translation>
    </message>
</context>
<context>
    <name>qav::EndExamDialog</name>
    <message>
        <source>End Exam</source>
        <translation>Prüfung beenden</translation>
    </message>
    <message>
        <source>Are you sure you wish to terminate the current exam?</source>
        <translation>Möchten Sie die laufende Prüfung wirklich beenden?</translation>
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
    <name>qav::ExamPanel</name>
    <message>
        <source>Time Left</source>
        <translation>Verbleibende Zeit</translation>
    </message>
    <message>
        <source>Time Left:</source>
        <translation>Verbleibende Zeit:</translation>
    </message>
    <message>
        <source>Choose the best answer and select the corresponding letter below.</source>
        <translation>Wählen Sie die beste Antwort und darunter den passenden Buchstaben.</translation>
    </message>
    <message>
        <source>Choose an answer from the letters below:</source>
        <translation>Wählen Sie eine Antwort aus den Buchstaben unten:</translation>
    </message>
    <message>
        <source>Fla&amp;g</source>
        <translation>&amp;Markieren</translation>
    </message>
    <message>
        <source>&amp;Overview</source>
        <translation>&amp;Übersicht</translation>
    </message>
    <message>
        <source>Click here to see every question reached so far and go back to one of them (O)</source>
        <translation>Hier klicken, um alle bisher erreichten Fragen zu sehen und zu einer zurückzukehren (O)</translation>
    </message>
    <message>
        <source>&amp;Start Test</source>
        <translation>Test &amp;starten</translation>
    </message>
    <message>
        <source>Click here to begin the test</source>
        <translation>Hier klicken, um den Test zu beginnen</translation>
    </message>
    <message>
        <source>&amp;Previous Question</source>
        <translation>&amp;Vorherige Frage</translation>
    </message>
    <message>
        <source>Click here to go to the previous question</source>
        <translation>Hier klicken, um zur vorherigen Frage zu gehen</translation>
    </message>
    <message>
        <source>&amp;Next Question</source>
        <translation>&amp;Nächste Frage</translation>
    </message>
    <message>
        <source>Click here to go to the next question</source>
        <translation>Hier klicken, um zur nächsten Frage zu gehen</translation>
    </message>
    <message>
        <source>F&amp;inish</source>
        <translation>Abschl&amp;ießen</translation>
    </message>
    <message>
        <source>Press this button to score your exam and display explainations for incorrectly answered questions</source>
        <translation>Klicken Sie hier, um Ihre Prüfung auszuwerten und die Erklärungen zu den falsch beantworteten Fragen anzuzeigen</translation>
    </message>
    <message>
        <source>&amp;View Answer</source>
        <translation>Antwort an&amp;zeigen</translation>
    </message>
    <message>
        <source>Click here to see the answer and explanation of this question</source>
        <translation>Hier klicken, um die Antwort und die Erklärung zu dieser Frage zu sehen</translation>
    </message>
    <message>
        <source>&amp;End Exam</source>
        <translation>Prüfung b&amp;eenden</translation>
    </message>
    <message>
        <source>Click here to end the current exam</source>
        <translation>Hier klicken, um die laufende Prüfung zu beenden</translation>
    </message>
    <message>
        <source>&amp;Start Exam</source>
        <translation>Prüfung &amp;starten</translation>
    </message>
    <message>
        <source>&amp;Start Domain Quiz</source>
        <translation>Themen-Quiz &amp;starten</translation>
    </message>
    <message>
        <source>Fi&amp;nish</source>
        <translation>Abschließe&amp;n</translation>
    </message>
    <message>
        <source>&amp;End Domain Quiz</source>
        <translation>Themen-Quiz b&amp;eenden</translation>
    </message>
    <message>
        <source>Please choose an answer from the choices below</source>
        <translation>Bitte wählen Sie eine der Antworten unten</translation>
    </message>
    <message>
        <source>Time Up.</source>
        <translation>Die Zeit ist um.</translation>
    </message>
    <message>
        <source>Click here to flag this question for review, or to take its flag off (G)</source>
        <translation>Hier klicken, um diese Frage zur Überprüfung zu markieren oder die Markierung aufzuheben (G)</translation>
    </message>
    <message>
        <source>Choose the right answers and mark the corresponding letters below.</source>
        <translation>Wählen Sie die richtigen Antworten und darunter die passenden Buchstaben.</translation>
    </message>
    <message>
        <source>Mark the corresponding letters below.</source>
        <translation>Wählen Sie darunter die passenden Buchstaben.</translation>
    </message>
</context>
<context>
    <name>qav::ExamRun</name>
    <message>
        <source>Fi&amp;nish</source>
        <translation>Abschließe&amp;n</translation>
    </message>
    <message>
        <source>&amp;Next Question</source>
        <translation>&amp;Nächste Frage</translation>
    </message>
    <message>
        <source>%1 | Question %2 of %3</source>
        <translation>%1 | Frage %2 von %3</translation>
    </message>
    <message>
        <source> [flagged]</source>
        <translation> [markiert]</translation>
    </message>
    <message numerus="yes">
        <source>%n questions are flagged for review. Finish anyway?</source>
        <translation>
            <numerusform>%n Frage ist zur Überprüfung markiert. Trotzdem abschließen?</numerusform>
            <numerusform>%n Fragen sind zur Überprüfung markiert. Trotzdem abschließen?</numerusform>
        </translation>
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
    <message>
        <source>&amp;Custom Exam...</source>
        <translation>&amp;Eigene Prüfung...</translation>
    </message>
    <message>
        <source>Load &amp;Custom Exam</source>
        <translation>&amp;Eigene Prüfung laden</translation>
    </message>
</context>
<context>
    <name>qav::MissedQuestions</name>
    <message>
        <source>%1 (%2 missed)</source>
        <translation>%1 (%2 verpasst)</translation>
    </message>
</context>
<context>
    <name>qav::MissedQuestionsMenu</name>
    <message>
        <source>No scores available</source>
        <translation>Keine Ergebnisse vorhanden</translation>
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
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>&amp;Pass Mark</source>
        <translation>&amp;Bestehensgrenze</translation>
    </message>
    <message>
        <source>The share of right answers a run needs to pass</source>
        <translation>Der Anteil richtiger Antworten, den ein Durchlauf zum Bestehen braucht</translation>
    </message>
</context>
<context>
    <name>qav::OverviewWindow</name>
    <message>
        <source>Question Overview</source>
        <translation>Fragenübersicht</translation>
    </message>
    <message>
        <source>&amp;Questions reached:</source>
        <translation>&amp;Erreichte Fragen:</translation>
    </message>
    <message>
        <source>Questions reached</source>
        <translation>Erreichte Fragen</translation>
    </message>
    <message>
        <source>&amp;Go To</source>
        <translation>&amp;Gehe zu</translation>
    </message>
    <message>
        <source>Click here to go to the question selected in the list</source>
        <translation>Hier klicken, um zur in der Liste gewählten Frage zu gehen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Click here to go back to the question on screen</source>
        <translation>Hier klicken, um zur angezeigten Frage zurückzukehren</translation>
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
    <message>
        <source>Domain</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Chance of passing</source>
        <translation>Chance zu bestehen</translation>
    </message>
    <message>
        <source>90% interval</source>
        <translation>90-%-Intervall</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Antworten</translation>
    </message>
    <message>
        <source>Readiness by domain</source>
        <translation>Bereitschaft nach Thema</translation>
    </message>
    <message>
        <source>Chance of passing the full exam over time</source>
        <translation>Chance, die ganze Prüfung zu bestehen, im Lauf der Zeit</translation>
    </message>
    <message numerus="yes">
        <source>Chance of reaching the pass mark (%1) on a full exam of %n questions</source>
        <translation>
            <numerusform>Chance, die Bestehensgrenze (%1) in einer ganzen Prüfung mit %n Frage zu erreichen</numerusform>
            <numerusform>Chance, die Bestehensgrenze (%1) in einer ganzen Prüfung mit %n Fragen zu erreichen</numerusform>
        </translation>
    </message>
    <message>
        <source>Whole exam</source>
        <translation>Ganze Prüfung</translation>
    </message>
    <message numerus="yes">
        <source>The whole exam needs at least %n answers in every domain.</source>
        <translation>
            <numerusform>Für die ganze Prüfung braucht jedes Thema mindestens %n Antwort.</numerusform>
            <numerusform>Für die ganze Prüfung braucht jedes Thema mindestens %n Antworten.</numerusform>
        </translation>
    </message>
    <message>
        <source>No exam is listed, so a full exam is taken to hold the questions of all domains.</source>
        <translation>Es ist keine Prüfung aufgeführt; eine ganze Prüfung gilt daher als die Fragen aller Themen zusammen.</translation>
    </message>
    <message numerus="yes">
        <source>%n domain quizzes could not be read and are left out.</source>
        <translation>
            <numerusform>%n Themen-Quiz konnte nicht gelesen werden und fehlt.</numerusform>
            <numerusform>%n Themen-Quiz konnten nicht gelesen werden und fehlen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qav::QuestionAnswers</name>
    <message>
        <source>Choose one.</source>
        <translation>Wählen Sie eine.</translation>
    </message>
    <message>
        <source>Choose two.</source>
        <translation>Wählen Sie zwei.</translation>
    </message>
    <message>
        <source>Choose three.</source>
        <translation>Wählen Sie drei.</translation>
    </message>
    <message>
        <source>Choose four.</source>
        <translation>Wählen Sie vier.</translation>
    </message>
    <message>
        <source>Choose five.</source>
        <translation>Wählen Sie fünf.</translation>
    </message>
    <message>
        <source>Choose six.</source>
        <translation>Wählen Sie sechs.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Select all that apply.</source>
        <translation>Wählen Sie alle zutreffenden aus.</translation>
    </message>
    <message>
        <source>%1 (right)</source>
        <translation>%1 (richtig)</translation>
    </message>
    <message>
        <source>%1 (wrong)</source>
        <translation>%1 (falsch)</translation>
    </message>
</context>
<context>
    <name>qav::QuestionDialog</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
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
    <name>qav::ReadinessHistory</name>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Not enough answers yet</source>
        <translation>Noch nicht genug Antworten</translation>
    </message>
    <message numerus="yes">
        <source>The chart of the chance of passing starts once every domain has at least %n answers.</source>
        <translation>
            <numerusform>Das Diagramm der Chance zu bestehen beginnt, sobald jedes Thema mindestens %n Antwort hat.</numerusform>
            <numerusform>Das Diagramm der Chance zu bestehen beginnt, sobald jedes Thema mindestens %n Antworten hat.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (%2) on %3</source>
        <translation>%1 (%2) am %3</translation>
    </message>
    <message>
        <source>Chance of passing the full exam, oldest first: %1.</source>
        <translation>Chance, die ganze Prüfung zu bestehen, älteste zuerst: %1.</translation>
    </message>
</context>
<context>
    <name>qav::ReadinessTrendChart</name>
    <message>
        <source>Chance of passing chart</source>
        <translation>Diagramm der Chance zu bestehen</translation>
    </message>
</context>
<context>
    <name>qav::ReportPdf</name>
    <message>
        <source>The document could not be drawn.</source>
        <translation>Das Dokument konnte nicht gezeichnet werden.</translation>
    </message>
    <message>
        <source>Error %1</source>
        <translation>Fehler %1</translation>
    </message>
</context>
<context>
    <name>qav::ResultsWindow</name>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Ergebnis:</translation>
    </message>
    <message>
        <source>&amp;Previous Explanation</source>
        <translation>&amp;Vorherige Erklärung</translation>
    </message>
    <message>
        <source>Click here to see the explaination for the previous question</source>
        <translation>Hier klicken, um die Erklärung zur vorherigen Frage zu sehen</translation>
    </message>
    <message>
        <source>&amp;Next Explanation</source>
        <translation>&amp;Nächste Erklärung</translation>
    </message>
    <message>
        <source>Click here to see the explaination for the next question you answered incorrectly</source>
        <translation>Hier klicken, um die Erklärung zur nächsten falsch beantworteten Frage zu sehen</translation>
    </message>
    <message>
        <source>&amp;Close Explanation</source>
        <translation>Erklärung &amp;schließen</translation>
    </message>
    <message>
        <source>Click here to close the Explanation window and return to the main screen</source>
        <translation>Hier klicken, um das Erklärungsfenster zu schließen und zum Hauptfenster zurückzukehren</translation>
    </message>
    <message>
        <source>E&amp;xit Examinarium</source>
        <translation>Examinarium &amp;beenden</translation>
    </message>
    <message>
        <source>Click here to exit MERIX Examinarium</source>
        <translation>Hier klicken, um MERIX Examinarium zu beenden</translation>
    </message>
    <message>
        <source>Print &amp;Questions</source>
        <translation>&amp;Fragen drucken</translation>
    </message>
    <message>
        <source>&amp;Review All Questions</source>
        <translation>Alle Fragen &amp;durchsehen</translation>
    </message>
    <message>
        <source>Click here to go through every question of the run, the right answers too</source>
        <translation>Hier klicken, um alle Fragen des Durchgangs durchzusehen, auch die richtig beantworteten</translation>
    </message>
    <message>
        <source>&amp;Export PDF...</source>
        <translation>PDF &amp;exportieren...</translation>
    </message>
    <message>
        <source>Click here to save the results and every question with its explanation as a PDF file</source>
        <translation>Hier klicken, um die Ergebnisse und jede Frage mit ihrer Erklärung als PDF-Datei zu speichern</translation>
    </message>
    <message>
        <source>E&amp;xit %1</source>
        <translation>%1 &amp;beenden</translation>
    </message>
    <message>
        <source>CONGRATULATIONS! You&apos;ve got a Perfect Score!</source>
        <translation>HERZLICHEN GLÜCKWUNSCH! Sie haben alles richtig!</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>PDF exportieren</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>The results were saved to:<byte value="xd"/>
%1</source>
        <translation>Die Ergebnisse wurden gespeichert unter:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>The results could not be saved to:<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>Die Ergebnisse konnten nicht gespeichert werden unter:<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>The pass mark set in the options, also for a score saved earlier</source>
        <translation>Die in den Optionen eingestellte Bestehensgrenze, auch für ein früher gespeichertes Ergebnis</translation>
    </message>
</context>
<context>
    <name>qav::ReviewWindow</name>
    <message>
        <source>Review All Questions - %1</source>
        <translation>Alle Fragen durchsehen - %1</translation>
    </message>
    <message>
        <source>&amp;Show:</source>
        <translation>&amp;Anzeigen:</translation>
    </message>
    <message>
        <source>All questions</source>
        <translation>Alle Fragen</translation>
    </message>
    <message>
        <source>Wrong answers only</source>
        <translation>Nur falsche Antworten</translation>
    </message>
    <message>
        <source>Choose whether to review every question or only those answered wrongly</source>
        <translation>Wählen Sie, ob alle Fragen oder nur die falsch beantworteten durchgesehen werden</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Vorherige</translation>
    </message>
    <message>
        <source>Click here to see the previous question of the list</source>
        <translation>Hier klicken, um die vorherige Frage der Liste zu sehen</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Nächste</translation>
    </message>
    <message>
        <source>Click here to see the next question of the list</source>
        <translation>Hier klicken, um die nächste Frage der Liste zu sehen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Click here to close the review and return to the results</source>
        <translation>Hier klicken, um die Durchsicht zu schließen und zu den Ergebnissen zurückzukehren</translation>
    </message>
</context>
<context>
    <name>qav::RunOverview</name>
    <message>
        <source>Question %1: answered</source>
        <translation>Frage %1: beantwortet</translation>
    </message>
    <message>
        <source>Question %1: not answered</source>
        <translation>Frage %1: nicht beantwortet</translation>
    </message>
    <message>
        <source>, flagged for review</source>
        <translation>, zur Überprüfung markiert</translation>
    </message>
    <message>
        <source>, answer viewed</source>
        <translation>, Antwort angesehen</translation>
    </message>
    <message>
        <source>Question %1: %2 of %3 chosen</source>
        <translation>Frage %1: %2 von %3 gewählt</translation>
    </message>
</context>
<context>
    <name>qav::RunReport</name>
    <message>
        <source>Date of the run: %1</source>
        <translation>Datum des Durchgangs: %1</translation>
    </message>
    <message>
        <source>Score: %1% (%2)</source>
        <translation>Ergebnis: %1 % (%2)</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Your answer</source>
        <translation>Ihre Antwort</translation>
    </message>
    <message>
        <source>Correct answer</source>
        <translation>Richtige Antwort</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Markierungen</translation>
    </message>
    <message>
        <source>Question %1 of %2</source>
        <translation>Frage %1 von %2</translation>
    </message>
    <message>
        <source>Results by domain</source>
        <translation>Ergebnisse nach Bereich</translation>
    </message>
</context>
<context>
    <name>qav::RunReview</name>
    <message>
        <source>Wrong</source>
        <translation>Falsch</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Richtig</translation>
    </message>
    <message>
        <source>%1 of %2 correct</source>
        <translation>%1 von %2 richtig</translation>
    </message>
    <message>
        <source>Time used: %1</source>
        <translation>Benötigte Zeit: %1</translation>
    </message>
    <message>
        <source>Flagged for review</source>
        <translation>Zur Überprüfung markiert</translation>
    </message>
    <message>
        <source>Answer viewed</source>
        <translation>Antwort angesehen</translation>
    </message>
    <message>
        <source>No wrong answers</source>
        <translation>Keine falschen Antworten</translation>
    </message>
    <message>
        <source>No questions</source>
        <translation>Keine Fragen</translation>
    </message>
    <message>
        <source>Question %1 of %2</source>
        <translation>Frage %1 von %2</translation>
    </message>
    <message>
        <source>Every question was answered correctly.</source>
        <translation>Alle Fragen wurden richtig beantwortet.</translation>
    </message>
    <message>
        <source>This run has no questions.</source>
        <translation>Dieser Durchgang hat keine Fragen.</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>Bestanden</translation>
    </message>
    <message>
        <source>Not passed</source>
        <translation>Nicht bestanden</translation>
    </message>
    <message>
        <source>Pass mark %1 %</source>
        <translation>Bestehensgrenze %1 %</translation>
    </message>
</context>
<context>
    <name>qav::SavedWork</name>
    <message>
        <source>Save Progress</source>
        <translation>Fortschritt speichern</translation>
    </message>
    <message>
        <source>Your current progress could not be saved: %1.<byte value="xd"/>
<byte value="xd"/>
Nothing was lost: the run goes on as it was, and you can save it again once the cause is put right.</source>
        <translation>Ihr aktueller Fortschritt konnte nicht gespeichert werden: %1.<byte value="xd"/>
<byte value="xd"/>
Nichts ging verloren: Der Durchgang läuft weiter wie zuvor, und Sie können ihn erneut speichern, sobald die Ursache behoben ist.</translation>
    </message>
    <message>
        <source>Your current progress has been saved. <byte value="xd"/>
<byte value="xd"/>
If you would like to open it at any time, go to the file menu, select &apos;Load Previous Exam or Domain Quiz&apos;, then choose the appropriate chapter.</source>
        <translation>Ihr aktueller Fortschritt wurde gespeichert. <byte value="xd"/>
<byte value="xd"/>
Um ihn jederzeit wieder zu öffnen, wählen Sie im Menü Datei &apos;Früheres Quiz oder frühere Prüfung laden&apos; und dann das passende Kapitel.</translation>
    </message>
    <message>
        <source>Your score could not be saved: %1.<byte value="xd"/>
<byte value="xd"/>
Would you like to try again? Choose No to see your results without keeping the score.</source>
        <translation>Ihr Ergebnis konnte nicht gespeichert werden: %1.<byte value="xd"/>
<byte value="xd"/>
Möchten Sie es erneut versuchen? Wählen Sie Nein, um Ihre Ergebnisse zu sehen, ohne das Ergebnis zu behalten.</translation>
    </message>
    <message>
        <source>Save Score</source>
        <translation>Ergebnis speichern</translation>
    </message>
    <message>
        <source>Your current progress and score has been saved. <byte value="xd"/>
<byte value="xd"/>
If you would like to open it at any time, go to the file menu, select &apos;View Previous Scores&apos;, then choose the appropriate Exam or Domain Quiz.</source>
        <translation>Ihr aktueller Fortschritt und Ihr Ergebnis wurden gespeichert. <byte value="xd"/>
<byte value="xd"/>
Um sie jederzeit wieder zu öffnen, wählen Sie im Menü Datei &apos;Frühere Ergebnisse anzeigen&apos; und dann die passende Prüfung oder das passende Themen-Quiz.</translation>
    </message>
    <message>
        <source>Your practice answers could not be saved: %1.<byte value="xd"/>
<byte value="xd"/>
Would you like to try again? Choose No to see your results without keeping these answers; your missed questions stay as they were.</source>
        <translation>Ihre Übungsantworten konnten nicht gespeichert werden: %1.<byte value="xd"/>
<byte value="xd"/>
Möchten Sie es erneut versuchen? Wählen Sie Nein, um Ihre Ergebnisse zu sehen, ohne diese Antworten zu behalten; Ihre verpassten Fragen bleiben, wie sie waren.</translation>
    </message>
    <message>
        <source>Save Practice</source>
        <translation>Übung speichern</translation>
    </message>
    <message>
        <source>Would you like to save your progress before continuing?</source>
        <translation>Möchten Sie Ihren Fortschritt speichern, bevor es weitergeht?</translation>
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
    <name>qav::ScoreProgress</name>
    <message>
        <source> (Exam)</source>
        <translation> (Prüfung)</translation>
    </message>
    <message>
        <source> (Domain Quiz)</source>
        <translation> (Themen-Quiz)</translation>
    </message>
    <message>
        <source>%1% on %2</source>
        <translation>%1 % am %2</translation>
    </message>
    <message>
        <source>%1, oldest first: %2.</source>
        <translation>%1, älteste zuerst: %2.</translation>
    </message>
    <message>
        <source> (weakest)</source>
        <translation> (am schwächsten)</translation>
    </message>
    <message>
        <source>No domain quiz has a score yet.</source>
        <translation>Noch kein Themen-Quiz hat ein Ergebnis.</translation>
    </message>
    <message numerus="yes">
        <source>%n saved scores could not be read and are not shown.</source>
        <translation>
            <numerusform>%n gespeichertes Ergebnis konnte nicht gelesen werden und wird nicht angezeigt.</numerusform>
            <numerusform>%n gespeicherte Ergebnisse konnten nicht gelesen werden und werden nicht angezeigt.</numerusform>
        </translation>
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
    <message>
        <source>Your answers: </source>
        <translation>Ihre Antworten: </translation>
    </message>
    <message>
        <source>The correct answers are: </source>
        <translation>Die richtigen Antworten sind: </translation>
    </message>
</context>
<context>
    <name>qav::Session</name>
    <message>
        <source>Select a new Domain Quiz or Exam from the file menu to begin</source>
        <translation>Wählen Sie zum Beginnen im Menü Datei ein neues Themen-Quiz oder eine neue Prüfung</translation>
    </message>
    <message>
        <source>One or more required %1 data directories are missing. A re-installation of %1 is necessary.</source>
        <translation>Ein oder mehrere benötigte Datenordner von %1 fehlen. %1 muss neu installiert werden.</translation>
    </message>
    <message>
        <source>The options file appears to be corrupt. Default settings will be restored.</source>
        <translation>Die Optionsdatei scheint beschädigt zu sein. Die Standardeinstellungen werden wiederhergestellt.</translation>
    </message>
    <message>
        <source>No question file is listed under this entry. Add question files to the Questions folder beside the program and restart it.</source>
        <translation>Unter diesem Eintrag ist keine Fragendatei eingetragen. Legen Sie Fragendateien in den Ordner Questions neben dem Programm und starten Sie es neu.</translation>
    </message>
    <message>
        <source>Select a new Domain Quiz or Exam from the file menu to begin.</source>
        <translation>Wählen Sie zum Beginnen im Menü Datei ein neues Themen-Quiz oder eine neue Prüfung.</translation>
    </message>
    <message>
        <source>The question file appears to be corrupt. As a result, some questions may not have answers.</source>
        <translation>Die Fragendatei scheint beschädigt zu sein. Daher haben manche Fragen möglicherweise keine Antworten.</translation>
    </message>
    <message>
        <source>Your previous %1 has been loaded.<byte value="xd"/>
Press OK to continue.</source>
        <translation>%1: Ihr gespeicherter Stand wurde geladen.<byte value="xd"/>
Klicken Sie auf OK, um fortzufahren.</translation>
    </message>
    <message>
        <source>Load Existing %1</source>
        <translation>%1 laden</translation>
    </message>
    <message>
        <source>Press the &apos;Finish&apos; button to end and score your %1.</source>
        <translation>Klicken Sie auf &apos;Abschließen&apos;, um %1 zu beenden und auszuwerten.</translation>
    </message>
    <message>
        <source>Click &apos;Finish&apos; to end and score your %1, or click the &apos;Previous&apos; button to go back and re-check your test</source>
        <translation>Klicken Sie auf &apos;Abschließen&apos;, um %1 zu beenden und auszuwerten, oder auf &apos;Vorherige Frage&apos;, um zurückzugehen und Ihren Test zu überprüfen</translation>
    </message>
    <message>
        <source>The saved score cannot be opened. It may have been moved, deleted or damaged.</source>
        <translation>Das gespeicherte Ergebnis kann nicht geöffnet werden. Es wurde möglicherweise verschoben, gelöscht oder beschädigt.</translation>
    </message>
    <message>
        <source>Your previous %1 has been opened.<byte value="xd"/>
Press OK to continue.</source>
        <translation>%1: Ihr gespeichertes Ergebnis wurde geöffnet.<byte value="xd"/>
Klicken Sie auf OK, um fortzufahren.</translation>
    </message>
    <message>
        <source>Open Existing %1</source>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <source>Chapter: %1</source>
        <translation>Kapitel: %1</translation>
    </message>
    <message>
        <source>Every question your saved scores of %1 missed has since been answered right, so there is nothing to practise.</source>
        <translation>Jede Frage, die Ihre gespeicherten Ergebnisse von %1 verpasst haben, wurde seitdem richtig beantwortet; es gibt also nichts zu üben.</translation>
    </message>
    <message>
        <source>Your saved scores of %1 missed no question, so there is nothing to practise.</source>
        <translation>Ihre gespeicherten Ergebnisse von %1 haben keine Frage verpasst; es gibt also nichts zu üben.</translation>
    </message>
    <message>
        <source>Missed questions: %1</source>
        <translation>Verpasste Fragen: %1</translation>
    </message>
    <message>
        <source>The question file &quot;%1&quot; holds questions of a kind this version of the program cannot read. Install a newer version of the program to use it.</source>
        <translation>Die Fragendatei &quot;%1&quot; enthält Fragen einer Art, die diese Version des Programms nicht lesen kann. Installieren Sie eine neuere Version des Programms, um sie zu verwenden.</translation>
    </message>
    <message numerus="yes">
        <source>&lt;b&gt;Custom Exam&lt;/b&gt;&lt;br&gt;&lt;br&gt;%n question(s) drawn from: %1.</source>
        <translation>
            <numerusform>&lt;b&gt;Eigene Prüfung&lt;/b&gt;&lt;br&gt;&lt;br&gt;%n Frage gezogen aus: %1.</numerusform>
            <numerusform>&lt;b&gt;Eigene Prüfung&lt;/b&gt;&lt;br&gt;&lt;br&gt;%n Fragen gezogen aus: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Study mode: each question tells whether your answer was right as soon as you answer it.</source>
        <translation>Lernmodus: Jede Frage zeigt, ob Ihre Antwort richtig war, sobald Sie sie beantwortet haben.</translation>
    </message>
    <message>
        <source>You see your results when you finish.</source>
        <translation>Ihre Ergebnisse sehen Sie am Ende.</translation>
    </message>
    <message>
        <source>Press Start to begin.</source>
        <translation>Klicken Sie auf Start, um zu beginnen.</translation>
    </message>
    <message>
        <source>These domain quizzes cannot be read and are left out: %1.</source>
        <translation>Diese Themen-Quizze können nicht gelesen werden und werden ausgelassen: %1.</translation>
    </message>
    <message>
        <source>None of the chosen domain quizzes has a question of the kind chosen, so there is no exam to take.</source>
        <translation>Keines der gewählten Themen-Quizze hat eine Frage der gewählten Art, daher gibt es keine Prüfung.</translation>
    </message>
    <message>
        <source>The saved Custom Exam cannot be loaded: its file is damaged, or none of its questions is in the Questions folder any more.</source>
        <translation>Die gespeicherte eigene Prüfung kann nicht geladen werden: Ihre Datei ist beschädigt, oder keine ihrer Fragen ist mehr im Ordner Questions.</translation>
    </message>
    <message>
        <source>Your previous Custom Exam has been loaded.<byte value="xd"/>
Press OK to continue.</source>
        <translation>Ihre vorherige eigene Prüfung wurde geladen.<byte value="xd"/>
Klicken Sie auf OK, um fortzufahren.</translation>
    </message>
    <message>
        <source>These question files changed or are gone since the Custom Exam was saved: %1. Their questions are left out; the rest of the exam is loaded.<byte value="xd"/>
Press OK to continue.</source>
        <translation>Diese Fragendateien haben sich geändert oder fehlen, seit die eigene Prüfung gespeichert wurde: %1. Ihre Fragen werden ausgelassen; der Rest der Prüfung wird geladen.<byte value="xd"/>
Klicken Sie auf OK, um fortzufahren.</translation>
    </message>
    <message>
        <source>Your previous Custom Exam has been opened.<byte value="xd"/>
Press OK to continue.</source>
        <translation>Ihre vorherige eigene Prüfung wurde geöffnet.<byte value="xd"/>
Klicken Sie auf OK, um fortzufahren.</translation>
    </message>
    <message>
        <source>These question files changed or are gone since the Custom Exam was taken: %1. Their questions are left out of its results.<byte value="xd"/>
Press OK to continue.</source>
        <translation>Diese Fragendateien haben sich geändert oder fehlen, seit die eigene Prüfung abgelegt wurde: %1. Ihre Fragen fehlen in den Ergebnissen.<byte value="xd"/>
Klicken Sie auf OK, um fortzufahren.</translation>
    </message>
</context>
<context>
    <name>qav::ViewAnswerDialog</name>
    <message>
        <source>View Answer</source>
        <translation>Antwort anzeigen</translation>
    </message>
    <message>
        <source>Click OK to go back to the main exam window.</source>
        <translation>Klicken Sie auf OK, um zum Prüfungsfenster zurückzukehren.</translation>
    </message>
</context>
</TS>
