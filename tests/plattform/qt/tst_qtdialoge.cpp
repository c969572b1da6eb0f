/*
 * Drives the real QtDialoge windows through a ModalBediener, whose callback receives the open
 * modal widget while the calling line still waits for an answer. Inside the callback the test
 * reads what the window shows and then presses a key or clicks a button. What it saw goes into
 * local variables that are compared after the call has returned. A failure inside the callback is
 * looked up separately through Fehlgeschlagen.
 */
#include "anwendung/Oberflaeche.h"
#include "hilfen/Dateihilfen.h"
#include "hilfen/Modal.h"
#include "plattform/qt/QtDialoge.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTreeView>
#include <QWindow>
#include <QtTest>

// Die echten Dialoge: Dateiwahl und Meldungen, bedient wie vom Benutzer.
class TstQtDialoge : public QObject {
    Q_OBJECT

private slots:
    // Wie im Programm: Qt's eigene Texte deutsch (die Sprache des Systems, aus der
    // Qt Groessen und Dateitypen schreibt, setzt CMake fuer diesen Test).
    void initTestCase() { DeutschLaden(); }
    void echterDateidialog();
    void echteMeldungen();
};

void TstQtDialoge::echterDateidialog() {
    QTemporaryDir tmp;
    DateiSchreiben(tmp.filePath("da.lek"), "x\r\n");
    QtDialoge dialoge;
    Dateidialog d;
    d.InitialDir = tmp.path();
    d.FileName = " ";
    d.DefaultExt = "lek";
    d.Filter = {{"Lektionen (*.lek)", "*.lek"}, {"Alle Dateien (*)", "*"}};
    QStringList gesehen;
    ModalBediener bediener([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        // A modal widget that is no file dialog is left alone, so nothing is recorded for it.
        if (!dialog) return;
        // Folder and filter go in first; the layout checks below append a sentence for each
        // defect. The list compared at the end therefore has exactly two entries when the layout
        // is right, and otherwise names the defect in the test output.
        gesehen << dialog->directory().absolutePath() << dialog->selectedNameFilter();
        // Die deutschen Spalten (Groesse, Typ, Aenderungsdatum) passen ganz hinein,
        // sobald der Ordner gelesen ist, und neben ihnen bleibt Platz fuer den Namen.
        auto* baum = dialog->findChild<QTreeView*>("treeView");
        // The one row is da.lek. On a timeout this macro returns from the lambda, not from the
        // test function, and the name below is then not entered.
        QTRY_COMPARE(baum->model()->rowCount(baum->rootIndex()), 1);
        // Typ und Groesse liest Qt nach dem Ordner, in einem eigenen Faden.
        const QModelIndex typ = baum->model()->index(0, 2, baum->rootIndex());
        QTRY_VERIFY(!typ.data().toString().isEmpty());
        QTest::qWait(100);
        QHeaderView* kopf = baum->header();
        for (int k = 1; k < kopf->count(); ++k) {
            // The cast is needed because QTreeView redeclares sizeHintForColumn as protected,
            // while it is public in QAbstractItemView. The needed width is the larger of cell
            // content and column title.
            const int noetig = std::max(static_cast<QAbstractItemView*>(baum)->sizeHintForColumn(k),
                                        kopf->sectionSizeHint(k));
            if (kopf->sectionSize(k) < noetig)
                gesehen << QStringLiteral("Spalte %1 zu schmal").arg(k);
        }
        const int namenbreite =
            baum->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('x')));
        // Header length minus column 0 is the width of the other columns; adding 30 times "x" must
        // still fit the visible area without scrolling.
        if (kopf->length() - kopf->sectionSize(0) + namenbreite > baum->viewport()->width())
            gesehen << QStringLiteral("kein Platz fuer einen Namen von 30 Zeichen");
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        name->setText("neu"); // ohne Endung, es gibt sie noch nicht
        QTest::keyClick(name, Qt::Key_Return);
    });
    QVERIFY(dialoge.DateiWaehlen(d));
    QVERIFY(!bediener.Fehlgeschlagen);
    QCOMPARE(gesehen, (QStringList{tmp.path(), "Lektionen (*.lek)"}));
    // DefaultExt completes the typed "neu" to "neu.lek". FilterIndex counts from 1, so 1 is the
    // first filter in the list.
    QCOMPARE(d.FileName, tmp.filePath("neu.lek"));
    QCOMPARE(d.FilterIndex, 1);
}

void TstQtDialoge::echteMeldungen() {
    QtDialoge dialoge;
    QString gesehen;
    {
        // The inner block ends this operator's life before the next one is created for the
        // questions below.
        ModalBediener bediener([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            gesehen = box->windowTitle() + "|" + box->text() + "|" + QString::number(box->icon()) +
                      "|" + QString::number(box->buttons().size());
            box->buttons().first()->click();
        });
        dialoge.Fehlermeldung("Paukaro", "Datei nicht gefunden.");
        QVERIFY(!bediener.Fehlgeschlagen);
    }
    QCOMPARE(gesehen,
             QStringLiteral("Paukaro|Datei nicht gefunden.|%1|1").arg(int(QMessageBox::Critical)));

    // Die Frage: Enter waehlt "&Ja", Esc "&Nein".
    for (auto [taste, ja] : {std::pair{Qt::Key_Return, true}, std::pair{Qt::Key_Escape, false}}) {
        QStringList knoepfe;
        // The init capture copies the key, since a structured binding cannot be captured by
        // reference before C++20.
        ModalBediener bediener([&, taste = taste](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            for (QAbstractButton* b : box->buttons())
                knoepfe << b->text();
            QTest::keyClick(box, taste);
        });
        QCOMPARE(dialoge.Frage("Bestätigen", "Speichern?"), ja);
        QVERIFY(!bediener.Fehlgeschlagen);
        // The button order depends on the platform style, so the texts are sorted before
        // comparing.
        knoepfe.sort();
        QCOMPARE(knoepfe, (QStringList{"&Ja", "&Nein"}));
    }

    // Namen des Benutzers in einer Meldung erscheinen, wie sie sind.
    for (int art = 0; art < 2; ++art) {
        QString text, titel;
        Qt::TextFormat format = Qt::AutoText;
        ModalBediener bediener([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            text = box->text();
            // QWidget treats "[*]" in a window title as the placeholder for the modified mark.
            // windowTitle() would return the raw text, so the title really shown is read from the
            // window handle.
            titel = box->windowHandle()->title();
            format = box->textFormat();
            box->buttons().first()->click();
        });
        // Tags, an entity and a line break: with AutoText, Qt could take this for rich text and
        // swallow the tags.
        const QString meldung = "<b>Tiere</b> &lt; Tom & Jerry\n<i>x</i>";
        if (art == 0)
            dialoge.Information("Info [*]", meldung);
        else
            dialoge.Frage("Frage [*]", meldung);
        QVERIFY(!bediener.Fehlgeschlagen);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(text, meldung);
        QCOMPARE(titel, art == 0 ? QStringLiteral("Info [*]") : QStringLiteral("Frage [*]"));
    }
}

QTEST_MAIN(TstQtDialoge)
#include "tst_qtdialoge.moc"
