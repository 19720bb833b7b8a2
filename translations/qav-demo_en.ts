<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>qav::Countdown</name>
    <message numerus="yes">
        <source>%n minutes left</source>
        <translation>
            <numerusform>%n minute left</numerusform>
            <numerusform>%n minutes left</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n seconds left</source>
        <translation>
            <numerusform>%n second left</numerusform>
            <numerusform>%n seconds left</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qav::CustomExamWindow</name>
    <message numerus="yes">
        <source>%1 (%n question(s), %2 missed)</source>
        <translation>
            <numerusform>%1 (%n question, %2 missed)</numerusform>
            <numerusform>%1 (%n questions, %2 missed)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n question(s) to draw from</source>
        <translation>
            <numerusform>%n question to draw from</numerusform>
            <numerusform>%n questions to draw from</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qav::ExamRun</name>
    <message numerus="yes">
        <source>%n questions are flagged for review. Finish anyway?</source>
        <translation>
            <numerusform>%n question is flagged for review. Finish anyway?</numerusform>
            <numerusform>%n questions are flagged for review. Finish anyway?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qav::ProgressWindow</name>
    <message numerus="yes">
        <source>Chance of reaching the pass mark (%1) on a full exam of %n questions</source>
        <translation>
            <numerusform>Chance of reaching the pass mark (%1) on a full exam of %n question</numerusform>
            <numerusform>Chance of reaching the pass mark (%1) on a full exam of %n questions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The whole exam needs at least %n answers in every domain.</source>
        <translation>
            <numerusform>The whole exam needs at least %n answer in every domain.</numerusform>
            <numerusform>The whole exam needs at least %n answers in every domain.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n domain quizzes could not be read and are left out.</source>
        <translation>
            <numerusform>%n domain quiz could not be read and is left out.</numerusform>
            <numerusform>%n domain quizzes could not be read and are left out.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qav::ReadinessHistory</name>
    <message numerus="yes">
        <source>The chart of the chance of passing starts once every domain has at least %n answers.</source>
        <translation>
            <numerusform>The chart of the chance of passing starts once every domain has at least %n answer.</numerusform>
            <numerusform>The chart of the chance of passing starts once every domain has at least %n answers.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qav::ScoreProgress</name>
    <message numerus="yes">
        <source>%n saved scores could not be read and are not shown.</source>
        <translation>
            <numerusform>%n saved score could not be read and is not shown.</numerusform>
            <numerusform>%n saved scores could not be read and are not shown.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qav::Session</name>
    <message numerus="yes">
        <source>&lt;b&gt;Custom Exam&lt;/b&gt;&lt;br&gt;&lt;br&gt;%n question(s) drawn from: %1.</source>
        <translation>
            <numerusform>&lt;b&gt;Custom Exam&lt;/b&gt;&lt;br&gt;&lt;br&gt;%n question drawn from: %1.</numerusform>
            <numerusform>&lt;b&gt;Custom Exam&lt;/b&gt;&lt;br&gt;&lt;br&gt;%n questions drawn from: %1.</numerusform>
        </translation>
    </message>
</context>
</TS>
