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
    <name>qav::ScoreProgress</name>
    <message numerus="yes">
        <source>%n saved scores could not be read and are not shown.</source>
        <translation>
            <numerusform>%n saved score could not be read and is not shown.</numerusform>
            <numerusform>%n saved scores could not be read and are not shown.</numerusform>
        </translation>
    </message>
</context>
</TS>
