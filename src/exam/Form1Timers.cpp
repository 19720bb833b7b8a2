// The countdown of the exam run and the delayed finish after the time is up.
#include "app/Form1.h"

namespace qav {

void Form1::Timer1_Timer() {}
void Form1::Timer2_Timer() {}

}  // namespace qav
