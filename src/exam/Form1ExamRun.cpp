// The exam run in the main window: start, answers, navigation, finish, end.
#include "app/Form1.h"

namespace qav {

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
void Form1::SelectOption(int) {}
void Form1::ShowPageOfPosition(int) {}
QString Form1::QuestionLine() const { return {}; }

}  // namespace qav
