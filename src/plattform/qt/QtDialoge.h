/*
 * Each call runs an application-modal Qt dialog and returns once the user closes it.
 */
#pragma once

#include "plattform/kern/Dialoge.h"

// Die echten Dialoge: QMessageBox und QFileDialog.
class QtDialoge : public Dialoge {
public:
    void Fehlermeldung(const QString& titel, const QString& text) override;
    void Information(const QString& titel, const QString& text) override;
    bool Frage(const QString& titel, const QString& text) override;
    // On cancel the record stays unchanged; on acceptance FileName and the 1-based FilterIndex are
    // written back.
    bool DateiWaehlen(Dateidialog& dialog) override;
};
