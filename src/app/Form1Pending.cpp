// Handlers whose subsystems are still to come.
#include "app/Form1.h"

namespace qav {

// Every handler from here does nothing when called: the menu is neither listed nor adjusted, and a
// click on any entry loads no bank.
void Form1::Create_Menu() {}
void Form1::GetFolderList(const QString&) {}
void Form1::Adjust_Menu() {}
void Form1::Enable_Mnu_Items() {}
void Form1::Check_File(const QString&) {}
void Form1::Chapter1_Click(int) {}
void Form1::Review1_Click(int) {}
void Form1::ch01_Click(int) {}
void Form1::r01_Click(int) {}
// Reads nothing, so the bank keeps whatever state it had.
void Form1::ReadFile(const QString&) {}
// Every file's title comes back empty, as does any decrypted string.
QString Form1::GetTitle(const QString&) { return {}; }
QString Form1::DecryptString(const QString&, const QString&) { return {}; }
void Form1::ReadOptions() {}
void Form1::mnuOptions_Click() {}
void Form1::Initialize() {}
void Form1::Start_Test_Click() {}
void Form1::Command2_Click() {}
void Form1::Back_Command1_Click() {}
void Form1::Option1_Click() {}
void Form1::Option2_Click() {}
void Form1::Option3_Click() {}
void Form1::Option4_Click() {}
void Form1::Form_KeyPress(int) {}
void Form1::Finish_Click() {}
void Form1::EndExam_Click() {}
void Form1::ViewAnswer_Click() {}
// Timer ticks change nothing, so no countdown advances.
void Form1::Timer1_Timer() {}
void Form1::Timer2_Timer() {}
void Form1::Save_Score_Click() {}
void Form1::ShowResultsWindow() {}
void Form1::SelectOption(int) {}
void Form1::ShowPageOfPosition(int) {}
// The question line is always empty.
QString Form1::QuestionLine() const { return {}; }

}  // namespace qav
