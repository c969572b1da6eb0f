#include "QtDialoge.h"

#include "Woertlich.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>

namespace {
QWidget* elternfenster() {
    return QApplication::activeWindow();
}

// Endet ein modaler Dialog (auch eine Kette: ein Dateidialog mit seiner
// Rueckfrage), ist das Fenster, aus dem er kam, wieder aktiv. Mancher
// Fenstermanager gibt den Fokus sonst keinem Fenster, und die Tasten gingen ins
// Leere, bis der Benutzer klickt; das Fenster selbst gibt ihn dann dem Feld, das
// ihn zuletzt hatte.
class Rueckkehr {
public:
    Rueckkehr() : fenster_(QApplication::activeWindow()) {}
    ~Rueckkehr() {
        if (fenster_ && fenster_->isVisible() && !QApplication::activeModalWidget()) {
            fenster_->raise();
            fenster_->activateWindow();
        }
    }
    Rueckkehr(const Rueckkehr&) = delete;
    Rueckkehr& operator=(const Rueckkehr&) = delete;

private:
    QPointer<QWidget> fenster_;
};

void meldung(QMessageBox::Icon symbol, const QString& titel, const QString& text) {
    Rueckkehr rueckkehr;
    QMessageBox box(symbol, Woertlich(titel), QString(), QMessageBox::Ok, elternfenster());
    // Meldungen nennen Namen des Benutzers: nie als HTML lesen.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
} // namespace

void QtDialoge::Fehlermeldung(const QString& titel, const QString& text) {
    meldung(QMessageBox::Critical, titel, text);
}

void QtDialoge::Information(const QString& titel, const QString& text) {
    meldung(QMessageBox::Information, titel, text);
}

bool QtDialoge::Frage(const QString& titel, const QString& text) {
    Rueckkehr rueckkehr;
    QMessageBox box(QMessageBox::Question, Woertlich(titel), QString(), QMessageBox::NoButton,
                    elternfenster());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(ja);
    box.setEscapeButton(nein);
    box.exec();
    // Jedes andere Schliessen zaehlt als Nein.
    return box.clickedButton() == ja;
}

namespace {
// Qt misst die Spalten der Detailansicht an englischen Mustern ("128.88 GB",
// "mp3Folder"); deutsch ("143 Bytes", "Einfaches Dokument", "Änderungsdatum")
// waeren sie abgeschnitten. Jede Spalte ausser dem Namen bekommt die Breite
// ihres Inhalts, sobald der Ordner gelesen ist, und der Dialog waechst, bis
// alle Spalten neben einen Namen von 30 Zeichen passen.
void spaltenPassen(QFileDialog& dialog) {
    auto* baum = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* modell = dialog.findChild<QFileSystemModel*>();
    if (!baum || !modell) return;
    auto passen = [&dialog, baum] {
        QHeaderView* kopf = baum->header();
        int breite = 0;
        for (int k = 1; k < kopf->count(); ++k) {
            const int noetig = std::max(static_cast<QAbstractItemView*>(baum)->sizeHintForColumn(k),
                                        kopf->sectionSizeHint(k));
            if (kopf->sectionSize(k) < noetig) kopf->resizeSection(k, noetig);
            breite += kopf->sectionSize(k);
        }
        breite += baum->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('x')));
        const int fehlt = breite - baum->viewport()->width();
        if (fehlt > 0) dialog.resize(dialog.width() + fehlt, dialog.height());
    };
    // Typ und Groesse kommen nach dem Ordner, aus einem eigenen Faden.
    QObject::connect(modell, &QFileSystemModel::directoryLoaded, &dialog, passen);
    QObject::connect(modell, &QFileSystemModel::dataChanged, &dialog, passen);
    dialog.resize(std::max(dialog.sizeHint().width(), 760),
                  std::max(dialog.sizeHint().height(), 460));
}
} // namespace

bool QtDialoge::DateiWaehlen(Dateidialog& d) {
    Rueckkehr rueckkehr;
    QFileDialog dialog(elternfenster());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    const bool speichern = d.art == Dateidialog::Art::Speichern;
    dialog.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Auch ein Name, den es noch nicht gibt, darf gewaehlt werden.
    dialog.setFileMode(QFileDialog::AnyFile);
    // Eine vorhandene Datei ersetzt der Speichern-Dialog erst nach Rueckfrage:
    // ein vertippter Name soll keine andere Lektion zerstoeren.
    QStringList filter;
    for (const auto& [beschreibung, muster] : d.Filter)
        filter << beschreibung;
    dialog.setNameFilters(filter);
    if (d.FilterIndex >= 1 && d.FilterIndex <= filter.size())
        dialog.selectNameFilter(filter[d.FilterIndex - 1]);
    dialog.setDefaultSuffix(d.DefaultExt);
    if (!d.InitialDir.isEmpty()) dialog.setDirectory(d.InitialDir);
    // Vorgeschlagen wird der Name der letzten Wahl, im Startordner; ein leerer
    // oder nur aus Leerzeichen bestehender Name schlaegt nichts vor.
    const QString name = QFileInfo(d.FileName).fileName();
    if (!name.trimmed().isEmpty()) dialog.selectFile(name);
    spaltenPassen(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    d.FileName = dialog.selectedFiles().constFirst();
    d.FilterIndex = static_cast<int>(filter.indexOf(dialog.selectedNameFilter())) + 1;
    if (d.FilterIndex < 1) d.FilterIndex = 1;
    return true;
}
