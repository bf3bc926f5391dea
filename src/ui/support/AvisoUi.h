#pragma once
// Shows the core's notices in the platform's standard box, and lets core switch the
// busy pointer. main() installs it once.
class QWidget;

void InstalarAvisoUi(QWidget *dueno = nullptr);
