/*
 * Checks the settings form without a visible window by calling its methods directly. Each test
 * works on its own temporary folder: it writes glossel.ini there, lets the form load or save it,
 * and compares the radio groups, the open folder, the cached values, the bytes of the file and the
 * recorded error messages. The form loads once when it is created and again on Show, so a file
 * written by a test takes effect only with the next Show or FormCreate. The _data slots supply the
 * rows for the test of the same name.
 */
#include "einstellungen/Einstellungsdatei.h"
#include "einstellungen/Unit4.h"
#include "hilfen/SkriptDialoge.h"
#include "hilfen/Spalten.h"
#include "plattform/kern/Anwendung.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// A bare form that takes the place of the main window; the tests need it only for its enabled
// state.
struct Haupt : Formular {
    using Formular::Formular;
};
} // namespace

class TstEinstellungen : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init and cleanup around each test and, for tests with a _data slot, around each
    // row, so no state is carried over.
    void init();
    void cleanup();
    void ohneDatei();
    void laden_data();
    void laden();
    void pfadFormen_data();
    void pfadFormen();
    void fehlenderOrdnerBeimLaden();
    void speichern();
    void speichernOhneAuswahl();
    void speichernUnbeschreibbar();
    void abbrechen();
    void hervorhebenOderOeffnenVorOk();

private:
    QString ini() const { return tmp->filePath("glossel.ini"); }
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<SkriptDialoge> dialoge;
    std::unique_ptr<Anwendung> app;
    std::unique_ptr<Haupt> haupt;
    std::unique_ptr<TEinstellungen> e;
    QString start;
};

void TstEinstellungen::init() {
    tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(tmp->path()).mkpath("start"));
    QVERIFY(QDir(tmp->path()).mkpath("lektionen/neu"));
    start = tmp->filePath("start");
    dialoge = std::make_unique<SkriptDialoge>();
    // The application is built on the dialogs and the forms on the application, so this order is
    // fixed.
    app = std::make_unique<Anwendung>(*dialoge);
    haupt = std::make_unique<Haupt>(*app, QStringLiteral("Paukaro"));
    // There is no glossel.ini yet, so creation loads the defaults. The first path is the program
    // folder with its "/" at the end; the second is the folder opened when the program folder
    // cannot be entered.
    e = std::make_unique<TEinstellungen>(*app, tmp->path() + "/", start);
    e->Hauptseite = haupt.get();
}

void TstEinstellungen::cleanup() {
    // Taken down in reverse order of creation, so the form goes before the main form and the
    // application it uses. The dialogs stay until the next init replaces them.
    e.reset();
    haupt.reset();
    app.reset();
    tmp.reset();
}

void TstEinstellungen::ohneDatei() {
    // Das Anlegen hat schon geladen.
    QCOMPARE(e->RadioAbfrage2.ItemIndex(), 2);
    QCOMPARE(e->RadioAbfrage1.ItemIndex(), 1);
    QCOMPARE(e->DirectoryListBox1.Directory(), tmp->path());
    QCOMPARE(e->Richtung, 2);
    QCOMPARE(e->Reihenfolge, 1);
    QCOMPARE(e->RichtungEinstellung, 2);
    // Loading must not create the file; only saving does.
    QVERIFY(!QFile::exists(ini()));
    QVERIFY(!e->Visible());
}

// The cache column can differ from the two radio columns, because a failed load leaves some of the
// cached values as they were.
void TstEinstellungen::laden_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<int>("abfrage");
    QTest::addColumn<int>("zufall");
    QTest::addColumn<QString>("fehler");
    QTest::addColumn<QList<int>>("cache"); // Richtung, Reihenfolge, RichtungEinstellung

    QTest::newRow("Werte") << QByteArray("[Glossel]\r\nAbfrage=1\r\nZufall=0\r\n") << 1 << 0 << ""
                           << QList<int>{1, 0, 1};
    // Both the 0x and the $ spelling are read as hexadecimal numbers.
    QTest::newRow("hexadezimal") << QByteArray("[Glossel]\r\nAbfrage=0x0\r\nZufall=$1\r\n") << 0
                                 << 1 << "" << QList<int>{0, 1, 0};
    // Values that are too large end on the last entry: 7 becomes 2 among three directions, 5
    // becomes 1 among two orders.
    QTest::newRow("ueber dem letzten Eintrag")
        << QByteArray("[Glossel]\r\nAbfrage=7\r\nZufall=5\r\n") << 2 << 1 << ""
        << QList<int>{2, 1, 2};
    QTest::newRow("Zufall 3") << QByteArray("[Glossel]\r\nZufall=3\r\n") << 2 << 1 << ""
                              << QList<int>{2, 1, 2};
    // Text that is no number and an empty value both give the default, 2 and 1, without a message.
    QTest::newRow("ungueltig") << QByteArray("[Glossel]\r\nAbfrage=1a\r\nZufall=\r\n") << 2 << 1
                               << "" << QList<int>{2, 1, 2};
    // A negative value leaves the group without a choice and raises the error. The cache keeps 2,
    // 1, 2 from creation, even though the order was already shown as 0.
    QTest::newRow("Abfrage negativ")
        << QByteArray("[Glossel]\r\nAbfrage=-2147483648\r\nZufall=0\r\n") << -1 << 0
        << "Bereichsüberschreitung." << QList<int>{2, 1, 2};
    // Richtung has already taken the 1 when the negative order raises the error, while Reihenfolge
    // and RichtungEinstellung keep their old values. This row pins down the order in which the
    // cache is filled.
    QTest::newRow("Zufall negativ") << QByteArray("[Glossel]\r\nAbfrage=1\r\nZufall=-5\r\n") << 1
                                    << -1 << "Bereichsüberschreitung." << QList<int>{1, 1, 2};
}

void TstEinstellungen::laden() {
    QFETCH(QByteArray, inhalt);
    QFETCH(int, abfrage);
    QFETCH(int, zufall);
    QFETCH(QString, fehler);
    QFETCH(QList<int>, cache);
    DateiSchreiben(ini(), inhalt);
    // Creation has loaded the defaults before the file existed; Show reads the new content.
    e->Show();
    QCOMPARE(e->RadioAbfrage2.ItemIndex(), abfrage);
    QCOMPARE(e->RadioAbfrage1.ItemIndex(), zufall);
    QCOMPARE(dialoge->Fehler(), fehler.isEmpty() ? QStringList() : QStringList{fehler});
    QCOMPARE((QList<int>{e->Richtung, e->Reihenfolge, e->RichtungEinstellung}), cache);
    QVERIFY(e->Visible()); // auch nach einem Fehler
    // Loading leaves the file byte for byte as it was, even with values that were corrected or
    // refused.
    QCOMPARE(DateiInhalt(ini()), inhalt);
}

void TstEinstellungen::pfadFormen_data() {
    QTest::addColumn<QString>("path"); // relativ zum Testordner, "<leer>" fuer leer
    QTest::addColumn<QString>("ordner");
    QTest::newRow("mit / am Ende") << "lektionen/"
                                   << "lektionen";
    QTest::newRow("ohne / am Ende") << "lektionen/neu"
                                    << "lektionen/neu";
    // An empty expectation stands for the program folder.
    QTest::newRow("leer: Ordner bleibt") << "<leer>"
                                         << "";
}

void TstEinstellungen::pfadFormen() {
    QFETCH(QString, path);
    QFETCH(QString, ordner);
    const QString wert = path == "<leer>" ? QString() : tmp->path() + "/" + path;
    DateiSchreiben(ini(), ("[Glossel]\r\nPath=" + wert + "\r\n").toUtf8());
    // Loads again without showing the form, on top of the folder that creation opened.
    e->FormCreate();
    // Das Anlegen hat den Programmordner geoeffnet; ein leerer Path laesst ihn.
    QCOMPARE(e->DirectoryListBox1.Directory(),
             ordner.isEmpty() ? tmp->path() : tmp->filePath(ordner));
    QCOMPARE(e->Richtung, 2);
}

void TstEinstellungen::fehlenderOrdnerBeimLaden() {
    DateiSchreiben(
        ini(),
        ("[Glossel]\r\nAbfrage=0\r\nZufall=0\r\nPath=" + tmp->path() + "/entfernt\r\n").toUtf8());
    e->Show();
    QCOMPARE(dialoge->Fehler(), QStringList{"Datei nicht gefunden."});
    // The groups are filled before the folder is opened, so they already show the file's values
    // when the missing folder raises the error. The cache comes later and keeps its defaults.
    QCOMPARE(e->RadioAbfrage2.ItemIndex(), 0);
    // Ordner und Zwischenspeicher bleiben, wie das Anlegen sie geladen hat.
    QCOMPARE(e->DirectoryListBox1.Directory(), tmp->path());
    QCOMPARE(e->Richtung, 2);
    QCOMPARE(e->Reihenfolge, 1);
    QVERIFY(e->Visible());

    // OK schreibt den offenen Ordner und repariert so die Datei.
    haupt->SetEnabled(false);
    // Schuetze returns true when the call ran through and false when an error was caught and
    // reported.
    QVERIFY(app->Schuetze([&] { e->BitBtn1Click(); }));
    // Keys already present keep their place and only Version, which was missing, is added at the
    // end. Compare the order in speichern, where the file starts out empty.
    QCOMPARE(DateiInhalt(ini()), ("[Glossel]\r\nAbfrage=0\r\nZufall=0\r\nPath=" + tmp->path() +
                                  "\r\nVersion=2.0 (26-03-1999)\r\n")
                                     .toUtf8());
}

void TstEinstellungen::speichern() {
    // Locks the main form as an open dialog would, so that the check below can show that OK frees
    // it again.
    haupt->SetEnabled(false);
    e->Show();
    e->RadioAbfrage2.SetItemIndex(1);
    e->RadioAbfrage1.SetItemIndex(0);
    // The relative path starts from the folder that is open, here the program folder.
    e->DirectoryListBox1.Oeffne(QStringLiteral("lektionen/neu"));
    e->BitBtn1Click();
    QCOMPARE(DateiInhalt(ini()),
             ("[Glossel]\r\nVersion=2.0 (26-03-1999)\r\nAbfrage=1\r\nZufall=0\r\nPath=" +
              tmp->path() + "/lektionen/neu\r\n")
                 .toUtf8());
    QCOMPARE((QList<int>{e->Richtung, e->Reihenfolge, e->RichtungEinstellung}),
             (QList<int>{1, 0, 1}));
    QVERIFY(!e->Visible());
    QVERIFY(haupt->Enabled());

    // Die Wurzel behaelt ihr "/".
    e->Show();
    e->DirectoryListBox1.Oeffne(QStringLiteral("/"));
    e->BitBtn1Click();
    QVERIFY(DateiInhalt(ini()).endsWith("Path=/\r\n"));
}

void TstEinstellungen::speichernOhneAuswahl() {
    haupt->SetEnabled(false);
    e->Show();
    e->RadioAbfrage1.SetItemIndex(-1);
    // The file is written before the missing choice raises the error: it holds Zufall=-1 and even
    // the Path after it. The cached order stays 1, the form stays open and the main form stays
    // locked.
    QVERIFY(!app->Schuetze([&] { e->BitBtn1Click(); }));
    QCOMPARE(dialoge->Fehler(), QStringList{"Bereichsüberschreitung."});
    QVERIFY(DateiInhalt(ini()).contains("Zufall=-1\r\nPath="));
    QCOMPARE(e->Reihenfolge, 1);
    QVERIFY(e->Visible());
    QVERIFY(!haupt->Enabled());
}

void TstEinstellungen::speichernUnbeschreibbar() {
    // An ordinary file serves as the program folder: it can be neither entered nor written into,
    // whatever rights the user of the test has.
    DateiSchreiben(tmp->filePath("datei"), "x");
    TEinstellungen falsch(*app, tmp->filePath("datei") + "/", start);
    falsch.Hauptseite = haupt.get();
    haupt->SetEnabled(false);
    falsch.Show();
    QCOMPARE(falsch.DirectoryListBox1.Directory(), start); // Vorgabeordner nicht betretbar
    // Drops what was logged while loading, so that only the message from saving is compared.
    dialoge->Protokoll.clear();
    falsch.RadioAbfrage2.SetItemIndex(0);
    QVERIFY(!app->Schuetze([&] { falsch.BitBtn1Click(); }));
    QCOMPARE(dialoge->Fehler(), QStringList{"nach " + tmp->filePath("datei") +
                                            "/glossel.ini kann nicht geschrieben werden."});
    // The new direction is already cached although writing failed.
    QCOMPARE(falsch.Richtung, 0);
    QVERIFY(falsch.Visible());
    // Cancel must still lead out of the form and free the main form when saving is impossible.
    QVERIFY(app->Schuetze([&] { falsch.BitBtn2Click(); }));
    QVERIFY(!falsch.Visible());
    QVERIFY(haupt->Enabled());
}

void TstEinstellungen::abbrechen() {
    const QByteArray inhalt("[Glossel]\r\nAbfrage=0\r\nZufall=0\r\n");
    DateiSchreiben(ini(), inhalt);
    haupt->SetEnabled(false);
    e->Show();
    e->RadioAbfrage2.SetItemIndex(2);
    e->BitBtn2Click();
    QVERIFY(!e->Visible());
    QVERIFY(haupt->Enabled());
    QCOMPARE(DateiInhalt(ini()), inhalt);
    // This is the value that Show read from the file, not the discarded choice 2.
    QCOMPARE(e->RichtungEinstellung, 0);
    e->Show();
    QCOMPARE(e->RadioAbfrage2.ItemIndex(), 0);
}

void TstEinstellungen::hervorhebenOderOeffnenVorOk() {
    DateiSchreiben(ini(), "[Glossel]\r\nPath=" + tmp->filePath("lektionen").toUtf8() + "/\r\n");
    haupt->SetEnabled(false);
    e->Show();
    Ordnerliste& o = e->DirectoryListBox1;
    // The "/" at the end of the stored path is gone once the folder is open.
    QCOMPARE(o.Directory(), tmp->filePath("lektionen"));
    // Nur hervorgehoben: OK schreibt den offenen Ordner.
    o.Namen.SetItemIndex(o.OffeneZeile() + 1);
    e->BitBtn1Click();
    QVERIFY(!e->Visible());
    QVERIFY(haupt->Enabled());
    // A new Einstellungsdatei reads what is really stored; "?" would show that the key is missing.
    QCOMPARE(Einstellungsdatei(tmp->path() + "/").LeseText("Path", "?"),
             tmp->filePath("lektionen"));
    // Geoeffnet: OK schreibt den Unterordner, ohne "/" am Ende.
    haupt->SetEnabled(false);
    e->Show();
    // The row below the open folder is its first subfolder, here "neu". This time the row is
    // opened and not just highlighted.
    o.ZeileOeffnen(o.OffeneZeile() + 1);
    e->BitBtn1Click();
    QCOMPARE(Einstellungsdatei(tmp->path() + "/").LeseText("Path", "?"),
             tmp->filePath("lektionen/neu"));
    // Die Wurzel behaelt ihr "/".
    e->Show();
    // Row 0 is the root of the folder tree.
    o.ZeileOeffnen(0);
    e->BitBtn1Click();
    QCOMPARE(Einstellungsdatei(tmp->path() + "/").LeseText("Path", "?"), QStringLiteral("/"));
    QCOMPARE(dialoge->Protokoll, QStringList());
}

QTEST_GUILESS_MAIN(TstEinstellungen)
#include "tst_einstellungen.moc"
