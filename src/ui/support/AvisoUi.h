#pragma once
// Shows the core's notices in the platform's standard box. main() installs it once.
class QWidget;

void InstalarAvisoUi(QWidget *dueno = nullptr);
