#include "einstellungen/Einstellungsdatei.h"
#include "hilfen/Spalten.h"
#include "lektion/Lektion.h"
#include "plattform/Dateien.h"
#include "plattform/Fehler.h"
#include "plattform/Windows1252.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QString leer = QStringLiteral("|||||||");
}

class TstLektion : public QObject {
    Q_OBJECT

private slots:
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
    }

    void lesen_data();
    void lesen();
    void nameVorEintraegen();
    void zeilenendeUeberPuffergrenze();
    void schreibenFormat();
    void zurueckWieGelesen_data();
    void zurueckWieGelesen();
    void rundreise();
    void abweisen_data();
    void abweisen();
    void fehlerNachUrsache_data();
    void fehlerNachUrsache();
    void errnoZuordnung_data();
    void errnoZuordnung();
    void absturzBeimSpeichern();
    void absturzAnJedemSchritt_data();
    void absturzAnJedemSchritt();

private:
    QString pfad(const QString& name = QStringLiteral("l.lek")) const {
        return tmp->filePath(name);
    }
    std::unique_ptr<QTemporaryDir> tmp;
};

void TstLektion::lesen_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("eintraege");

    QTest::newRow("Beispiel") << QByteArray("Tiere\r\ncat^Katze^^^^^^Haustier\r\n") << "Tiere"
                              << QStringList{"cat|Katze||||||Haustier"};
    QTest::newRow("nur Namenszeile") << QByteArray("Tiere\r\n") << "Tiere" << QStringList{leer};
    QTest::newRow("leere Datei") << QByteArray() << "" << QStringList{leer};
    QTest::newRow("Ctrl-Z zuerst") << QByteArray("\x1aTiere\r\na\r\n") << "" << QStringList{leer};
    QTest::newRow("Name ohne Zeilenende") << QByteArray("Tiere") << "Tiere" << QStringList{leer};
    QTest::newRow("letzte Zeile ohne Zeilenende")
        << QByteArray("N\r\na^b^^^^^^c") << "N" << QStringList{"a|b||||||c"};
    QTest::newRow("Leerzeilen am Ende")
        << QByteArray("N\r\nx\r\n\r\n\r\n") << "N" << QStringList{"|||||||x", leer, leer};
    QTest::newRow("Leerzeile dazwischen")
        << QByteArray("N\r\na\r\n\r\nb\r\n") << "N" << QStringList{"|||||||a", leer, "|||||||b"};
    QTest::newRow("Ctrl-Z nach der letzten Zeile")
        << QByteArray("N\r\na\r\n\x1a") << "N" << QStringList{"|||||||a"};
    QTest::newRow("Ctrl-Z in einer Eintragszeile") << QByteArray("N\r\nab\x1a"
                                                                 "cd\r\nef\r\n")
                                                   << "N" << QStringList{"|||||||ab"};
    QTest::newRow("Ctrl-Z in der Namenszeile") << QByteArray("Ti\x1a"
                                                             "ere\r\nx\r\n")
                                               << "Ti" << QStringList{leer};
    QTest::newRow("nur LF als Zeilenende") << QByteArray("N\na^b\n") << "N\na^b\n"
                                           << QStringList{leer};
    QTest::newRow("nur CR als Zeilenende")
        << QByteArray("N\ra^b\rc\r") << "N" << QStringList{"a|||||||b", "|||||||c"};
    QTest::newRow("ein Caret") << QByteArray("N\r\na^b\r\n") << "N" << QStringList{"a|||||||b"};
    QTest::newRow("kein Caret") << QByteArray("N\r\nganze Zeile\r\n") << "N"
                                << QStringList{"|||||||ganze Zeile"};
    QTest::newRow("mehr als sieben Carets")
        << QByteArray("N\r\n1^2^3^4^5^6^7^8^9\r\n") << "N" << QStringList{"1|2|3|4|5|6|7|8^9"};
    QTest::newRow("Caret im Wort verschiebt die Felder")
        << QByteArray("N\r\nx^y^m1^m2^m3^m4^m5^m6^rem\r\n") << "N"
        << QStringList{"x|y|m1|m2|m3|m4|m5|m6^rem"};
    QTest::newRow("Caret im Namen") << QByteArray("A^B\r\n") << "A^B" << QStringList{leer};
    QTest::newRow("Windows-1252") << QByteArray("\x80\xe4\x81\x9f\r\n\xdf\r\n")
                                  << QString::fromUtf8("€ä\u0081Ÿ")
                                  << QStringList{QString::fromUtf8("|||||||ß")};
}

void TstLektion::lesen() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QStringList, eintraege);
    DateiSchreiben(pfad(), bytes);
    TestSpalten s;
    QString gelesen = QStringLiteral("<nicht geliefert>");
    LektionLesen(pfad(), *s.spalten, [&](const QString& n) { gelesen = n; });
    QCOMPARE(gelesen, name);
    QCOMPARE(s.Eintraege(), eintraege);
    for (const auto& liste : s.listen)
        QCOMPARE(liste->Count(), eintraege.size());
    // Aus dem Speicher gelesen: dasselbe.
    TestSpalten m;
    QString imSpeicher;
    LektionLesenAusBytes(bytes, *m.spalten, [&](const QString& n) { imSpeicher = n; });
    QCOMPARE(imSpeicher, name);
    QCOMPARE(m.Eintraege(), eintraege);
}

void TstLektion::nameVorEintraegen() {
    DateiSchreiben(pfad(), "Tiere\r\na\r\nb\r\n");
    TestSpalten s;
    int eintraegeBeimNamen = -1;
    LektionLesen(pfad(), *s.spalten,
                 [&](const QString&) { eintraegeBeimNamen = s.spalten->Anzahl(); });
    QCOMPARE(eintraegeBeimNamen, 0);
    QCOMPARE(s.spalten->Anzahl(), 2);
}

void TstLektion::zeilenendeUeberPuffergrenze() {
    // CR als letztes Byte eines Lesepuffers, LF als erstes des naechsten; dazu
    // eine Zeile, die laenger ist als ein Puffer.
    const QByteArray name(65535, 'n');
    const QByteArray lang(200000, 'w');
    DateiSchreiben(pfad(), name + "\r\n" + lang + "^b\r\nc\r\n");
    TestSpalten s;
    QString gelesen;
    LektionLesen(pfad(), *s.spalten, [&](const QString& n) { gelesen = n; });
    QCOMPARE(gelesen, QString::fromLatin1(name));
    QCOMPARE(s.Eintraege(), (QStringList{QString::fromLatin1(lang) + "|||||||b", "|||||||c"}));
}

// Gelesen und wieder geschrieben kommt jede Lektion Byte fuer Byte zurueck, und
// jedes Feld liest sich als genau die Zeichen seiner Bytes.
void TstLektion::zurueckWieGelesen_data() {
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QByteArray>("zurueck");
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        if (b != 0x0D && b != 0x1A && b != '^') alle.append(char(b));
    // Alle Bytes ausser CR und Ctrl-Z; im Wort zudem ohne "^".
    QByteArray mitCaret;
    for (int b = 0; b < 256; ++b)
        if (b != 0x0D && b != 0x1A) mitCaret.append(char(b));
    QTest::newRow("jedes Byte in Name, Wort und Bemerkung")
        << mitCaret + "\r\n" + alle + "^^^^^^^" + mitCaret + "\r\n"
        << QByteArray();
    QTest::newRow("jedes Byte in jedem Feld")
        << "N" + alle + "\r\n" + (alle + "^").repeated(7) + alle + "^" + alle + "\r\n"
        << QByteArray();
    QTest::newRow("leere Felder") << QByteArray("N\r\n^^^^^^^\r\na^^^^^^^\r\n^^^^^^^b\r\n^^^c\r\n")
                                  << QByteArray(
                                         "N\r\n^^^^^^^\r\na^^^^^^^\r\n^^^^^^^b\r\n^^^^^^^c\r\n");
    // Eine Lektion hat immer mindestens einen Eintrag.
    QTest::newRow("nur der Name") << QByteArray("Name\r\n") << QByteArray("Name\r\n^^^^^^^\r\n");
    // Ueber die Grenzen der Bloecke (512 Eintraege) hinweg, mit Feldern ueber
    // 64 KiB genau am Anfang und am Ende eines Blocks.
    QByteArray viele = "N\r\n";
    for (int i = 0; i < 1100; ++i) {
        QByteArray wort = "w" + QByteArray::number(i);
        if (i == 511 || i == 512 || i == 1023) wort += QByteArray(70000 + i, char(0x80 + i % 32));
        viele += wort + "^b\xe4^^^^^^Bem " + QByteArray::number(i) + "\r\n";
    }
    QTest::newRow("Blockgrenzen und grosse Felder") << viele << QByteArray();
}

void TstLektion::zurueckWieGelesen() {
    QFETCH(QByteArray, datei);
    QFETCH(QByteArray, zurueck);
    if (zurueck.isEmpty()) zurueck = datei;
    DateiSchreiben(pfad(), datei);
    TestSpalten s;
    QString name;
    LektionLesen(pfad(), *s.spalten, [&](const QString& n) { name = n; });
    LektionSchreiben(pfad("zurueck.lek"), name, *s.spalten);
    QCOMPARE(DateiInhalt(pfad("zurueck.lek")), zurueck);
    // Die Texte selbst: Zeile fuer Zeile, Feld fuer Feld.
    const QList<QByteArray> zeilen = zurueck.chopped(2).split('\r');
    QCOMPARE(name, Windows1252::Dekodiere(zeilen[0]));
    QCOMPARE(s.spalten->Anzahl(), int(zeilen.size()) - 1);
    for (int i = 1; i < zeilen.size(); ++i) {
        // Die Zeilen hinter der ersten beginnen mit dem LF ihres Vorgaengers; die
        // Bemerkung ist der Rest hinter dem siebten "^".
        QList<QByteArray> felder = zeilen[i].mid(1).split('^');
        felder[7] = felder.mid(7).join('^');
        const Eintrag e = s.spalten->Holen(i - 1);
        for (int k = 0; k < Eintrag::FelderAnzahl; ++k)
            QCOMPARE(e.Felder[k], Windows1252::Dekodiere(felder[k]));
    }
}

void TstLektion::schreibenFormat() {
    TestSpalten s;
    s.Anhaengen({"cat", "Katze", "", "", "", "", "", "Haustier"});
    LektionSchreiben(pfad(), QStringLiteral("Tiere"), *s.spalten);
    QCOMPARE(DateiInhalt(pfad()), QByteArray("Tiere\r\ncat^Katze^^^^^^Haustier\r\n"));

    TestSpalten leerSpalten;
    LektionSchreiben(pfad(), QStringLiteral("Ohne"), *leerSpalten.spalten);
    QCOMPARE(DateiInhalt(pfad()), QByteArray("Ohne\r\n"));
}

void TstLektion::rundreise() {
    TestSpalten s;
    s.Anhaengen({"Haus", "house", "home", "", "", "", "building", "n. ^ Plural: Häuser"});
    s.Anhaengen({"", "", "", "", "", "", "", ""});
    s.Anhaengen({QString::fromUtf8("Œuvre"), QString::fromUtf8("€"), "a\nb", "", "", "", "", ""});
    const QString name = QString::fromUtf8("Wörter ^ Lektion 1");
    LektionSchreiben(pfad(), name, *s.spalten);
    TestSpalten zurueck;
    QString gelesen;
    LektionLesen(pfad(), *zurueck.spalten, [&](const QString& n) { gelesen = n; });
    QCOMPARE(gelesen, name);
    QCOMPARE(zurueck.Eintraege(), s.Eintraege());
}

void TstLektion::abweisen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("feld");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("meldung");

    QTest::newRow("Caret im Wort") << "N" << 0 << "x^y"
                                   << "Die Lektion kann nicht gespeichert werden: Eintrag 2 im "
                                      "Feld „Wort“ enthält das Zeichen „^“";
    QTest::newRow("Caret in Bedeutung 6") << "N" << 6 << "^"
                                          << "Die Lektion kann nicht gespeichert werden: Eintrag 2 "
                                             "im Feld „Bedeutung 6“ enthält das Zeichen „^“";
    QTest::newRow("CR in der Bemerkung") << "N" << 7 << "a\rb"
                                         << "Die Lektion kann nicht gespeichert werden: Eintrag 2 "
                                            "im Feld „Bemerkung“ enthält einen Zeilenumbruch (CR)";
    QTest::newRow("Ctrl-Z in Bedeutung 1")
        << "N" << 1 << "a\x1a"
        << "Die Lektion kann nicht gespeichert werden: Eintrag 2 im Feld „Bedeutung 1“ enthält das "
           "Dateiende-Zeichen Strg+Z";
    QTest::newRow("Ctrl-Z im Namen") << "A\x1a" << -1 << ""
                                     << "Die Lektion kann nicht gespeichert werden: der "
                                        "Lektionsname enthält das Dateiende-Zeichen Strg+Z";
    QTest::newRow("CR im Namen") << "A\rB" << -1 << ""
                                 << "Die Lektion kann nicht gespeichert werden: der Lektionsname "
                                    "enthält einen Zeilenumbruch (CR)";
    QTest::newRow("Omega in Bedeutung 3")
        << "N" << 3 << QString::fromUtf8("Ω")
        << QString::fromUtf8(
               "Die Lektion kann nicht gespeichert werden: Eintrag 2 im Feld „Bedeutung 3“ enthält "
               "das Zeichen „Ω“ (U+03A9), das Windows-1252 nicht kennt");
    QTest::newRow("Emoji im Wort")
        << "N" << 0 << QString::fromUtf8("a😀")
        << QString::fromUtf8("Die Lektion kann nicht gespeichert werden: Eintrag 2 im Feld „Wort“ "
                             "enthält das Zeichen „😀“ (U+1F600), das Windows-1252 nicht kennt");
}

void TstLektion::abweisen() {
    QFETCH(QString, name);
    QFETCH(int, feld);
    QFETCH(QString, text);
    QFETCH(QString, meldung);
    const QByteArray alt("Alt\r\nbleibt^^^^^^^\r\n");
    DateiSchreiben(pfad(), alt);
    TestSpalten s;
    s.Anhaengen({"gut", "", "", "", "", "", "", "^ erlaubt"});
    QStringList felder(8);
    if (feld >= 0) felder[feld] = text;
    s.Anhaengen(felder);
    try {
        LektionSchreiben(pfad(), name, *s.spalten);
        QFAIL("nicht abgewiesen");
    } catch (const Fehler& f) {
        QCOMPARE(f.Meldung(), meldung);
    }
    QCOMPARE(DateiInhalt(pfad()), alt);
    QCOMPARE(QDir(tmp->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"l.lek"});
}

void TstLektion::fehlerNachUrsache_data() {
    QTest::addColumn<bool>("schreiben");
    QTest::addColumn<QString>("relativ");
    QTest::addColumn<QString>("meldung");
    // Im Ordner liegen "datei" (regulaer) und "ordner/".
    QTest::newRow("lesen: Datei fehlt") << false << "fehlt.lek"
                                        << "Datei nicht gefunden";
    QTest::newRow("lesen: Ordner fehlt") << false << "kein/l.lek"
                                         << "Ungültiger Dateiname";
    QTest::newRow("lesen: Datei als Ordner") << false << "datei/l.lek"
                                             << "Ungültiger Dateiname";
    QTest::newRow("lesen: Ordner als Datei") << false << "ordner"
                                             << "Dateizugriff verweigert";
    QTest::newRow("schreiben: Ordner fehlt") << true << "kein/l.lek"
                                             << "Ungültiger Dateiname";
    QTest::newRow("schreiben: Datei als Ordner") << true << "datei/l.lek"
                                                 << "Ungültiger Dateiname";
    QTest::newRow("schreiben: Ordner als Datei") << true << "ordner"
                                                 << "Dateizugriff verweigert";
}

void TstLektion::fehlerNachUrsache() {
    QFETCH(bool, schreiben);
    QFETCH(QString, relativ);
    QFETCH(QString, meldung);
    DateiSchreiben(pfad("datei"), "x");
    QVERIFY(QDir(tmp->path()).mkpath("ordner"));
    TestSpalten s;
    bool nameGeliefert = false;
    try {
        if (schreiben)
            LektionSchreiben(pfad(relativ), "N", *s.spalten);
        else
            LektionLesen(pfad(relativ), *s.spalten, [&](const QString&) { nameGeliefert = true; });
        QFAIL("kein Fehler");
    } catch (const EAFehler& f) {
        QCOMPARE(f.Meldung(), meldung);
    }
    QVERIFY(!nameGeliefert);
    QCOMPARE(s.spalten->Anzahl(), 0);
}

void TstLektion::errnoZuordnung_data() {
    QTest::addColumn<int>("err");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("EMFILE") << EMFILE << "Zu viele Dateien geöffnet";
    QTest::newRow("ENFILE") << ENFILE << "Zu viele Dateien geöffnet";
    QTest::newRow("EACCES") << EACCES << "Dateizugriff verweigert";
    QTest::newRow("EROFS") << EROFS << "Dateizugriff verweigert";
    QTest::newRow("ENOSPC") << ENOSPC << "Kapazität der Diskette/Festplatte erschöpft";
    QTest::newRow("EDQUOT") << EDQUOT << "Kapazität der Diskette/Festplatte erschöpft";
    // EIO ist 5, darf aber nicht "Dateizugriff verweigert" heissen.
    QTest::newRow("EIO") << EIO << "I/O-Fehler 5";
    QTest::newRow("EFBIG: Grenze der Dateigroesse")
        << EFBIG << QStringLiteral("Kapazität der Diskette/Festplatte erschöpft");
}

void TstLektion::errnoZuordnung() {
    QFETCH(int, err);
    QFETCH(QString, meldung);
    QCOMPARE(EAFehler::AusErrno(err, pfad()).Meldung(), meldung);
}

void TstLektion::absturzBeimSpeichern() {
    // Ein Kindprozess speichert eine grosse Lektion und schreibt einen Schluessel
    // der Einstellungen; nach einer zufaelligen Zeit wird er mit SIGKILL beendet.
    // Danach ist jede Datei Byte fuer Byte die alte oder die neue, und im Ordner
    // liegt nichts anderes.
    QByteArray fassung[2];
    for (int f = 0; f < 2; ++f) {
        TestSpalten s;
        for (int i = 0; i < 60000; ++i)
            s.Anhaengen({QStringLiteral("Wort%1-%2").arg(i).arg(f), "Bedeutung", "", "", "", "", "",
                         "Bemerkung"});
        fassung[f] = LektionKodieren(QString::number(f), *s.spalten);
    }
    const QString ordner = tmp->path() + "/";
    const QString lektion = pfad();
    const QString ini = ordner + "glossel.ini";
    DateiSchreiben(lektion, fassung[0]);
    const Einstellungsdatei einstellungen(ordner);
    einstellungen.SchreibeText("Path", "/runde/-1");

    // Wie lange ein Speichern dauert, bestimmt den Bereich der Wartezeiten.
    QElapsedTimer uhr;
    uhr.start();
    SchreibeDateiSicher(pfad("probe.lek"), fassung[1]);
    const qint64 dauer = std::max<qint64>(uhr.nsecsElapsed() / 1000, 1000);
    QFile::remove(pfad("probe.lek"));

    std::mt19937 zufall(20261216);
    int jetzt = 0, getroffen = 0;
    QSet<QString> resteGesehen;
    // Alles, was je vollstaendig gespeichert werden sollte
    QSet<QByteArray> ganze{fassung[0], fassung[1], DateiInhalt(ini)};
    for (int runde = 0; runde < 24; ++runde) {
        const int neu = 1 - jetzt;
        const QByteArray iniVorher = DateiInhalt(ini);
        const QByteArray iniNeu = "[Glossel]\r\nPath=/runde/" + QByteArray::number(runde) + "\r\n";
        const pid_t kind = ::fork();
        if (kind == 0) {
            try {
                SchreibeDateiSicher(lektion, fassung[neu]);
                einstellungen.SchreibeText("Path", QStringLiteral("/runde/%1").arg(runde));
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        ::usleep(useconds_t(std::uniform_int_distribution<qint64>(0, dauer * 3 / 2)(zufall)));
        ::kill(kind, SIGKILL);
        int st = 0;
        ::waitpid(kind, &st, 0);
        if (WIFSIGNALED(st)) ++getroffen;
        const QByteArray inhalt = DateiInhalt(lektion);
        QVERIFY2(inhalt == fassung[0] || inhalt == fassung[1],
                 qPrintable(QStringLiteral("Runde %1: %2 Bytes").arg(runde).arg(inhalt.size())));
        jetzt = inhalt == fassung[1] ? 1 : 0;
        const QByteArray iniInhalt = DateiInhalt(ini);
        QVERIFY2(iniInhalt == iniVorher || iniInhalt == iniNeu, iniInhalt.constData());
        // Traf der Abbruch genau zwischen Benennen und Umbenennen, liegt die neue
        // Fassung vollstaendig unter ihrem kurzen Namen; sonst nichts. Ein solcher
        // Rest bleibt liegen, bis ein Speichern im Ordner bis zu seinem Aufraeumen
        // kommt, kann also auch aus einer frueheren Runde stammen.
        ganze.insert(iniNeu);
        for (const QString& rest :
             QDir(tmp->path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (rest == "glossel.ini" || rest == "l.lek") continue;
            QVERIFY2(rest.startsWith(".paukaro-") && rest.size() == 17, qPrintable(rest));
            const QByteArray b = DateiInhalt(tmp->filePath(rest));
            QVERIFY2(
                ganze.contains(b),
                qPrintable(
                    QStringLiteral("Runde %1: %2, %3 Bytes").arg(runde).arg(rest).arg(b.size())));
            resteGesehen.insert(rest);
        }
    }
    SchreibeDateiSicher(lektion, fassung[0]);
    QCOMPARE(QDir(tmp->path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
             (QStringList{"glossel.ini", "l.lek"}));
    qInfo("%d von 24 Abbruechen trafen das Kind bei der Arbeit, %d zwischen Benennen und "
          "Umbenennen",
          getroffen, int(resteGesehen.size()));
    // Die meisten Runden treffen das Kind mitten in der Arbeit.
    QVERIFY2(getroffen >= 12, qPrintable(QString::number(getroffen)));
}

// Jeder Weg des Speicherns, an jedem seiner Schritte mit SIGKILL abgebrochen,
// beim Speichern einer Lektion und beim Schreiben eines Schluessels der
// Einstellungen: danach ist jede Datei Byte fuer Byte die alte oder die neue
// Fassung (an Ort und Stelle: nach dem naechsten Oeffnen), und nach dem
// naechsten Speichern liegt im Ordner nichts anderes.
void TstLektion::absturzAnJedemSchritt_data() {
    QTest::addColumn<QString>("weg");
    QTest::addColumn<int>("schritt");
    QTest::addColumn<int>("datei"); // 0 Lektion, 1 Einstellungen
    using S = Speicherschritt;
    const struct {
        const char* weg;
        QList<S> schritte;
    } wege[] = {
        {"unbenannt", {S::Angelegt, S::Geschrieben, S::Benannt, S::Umbenannt}},
        {"benannt", {S::Angelegt, S::Geschrieben, S::Benannt, S::Umbenannt}},
        {"anOrt", {S::SicherungAngelegt, S::HalbGeschrieben, S::Geschrieben}},
        {"anOrtZustand", {S::SicherungAngelegt, S::HalbGeschrieben, S::Geschrieben}},
    };
    const char* namen[] = {"Angelegt",  "Geschrieben",       "Benannt",
                           "Umbenannt", "SicherungAngelegt", "HalbGeschrieben"};
    for (const auto& w : wege)
        for (S s : w.schritte)
            for (int datei = 0; datei < 2; ++datei)
                QTest::addRow("%s %s %s", w.weg, namen[int(s)],
                              datei == 0 ? "Lektion" : "Einstellungen")
                    << QString(w.weg) << int(s) << datei;
}

void TstLektion::absturzAnJedemSchritt() {
    QFETCH(QString, weg);
    QFETCH(int, schritt);
    QFETCH(int, datei);
    QByteArray fassung[2];
    for (int f = 0; f < 2; ++f) {
        TestSpalten s;
        for (int i = 0; i < 5000 + 1000 * f; ++i)
            s.Anhaengen({QStringLiteral("Wort%1-%2").arg(i).arg(f), "Bedeutung", "", "", "", "", "",
                         "Bemerkung"});
        fassung[f] = LektionKodieren(QString::number(f), *s.spalten);
    }
    // Der Ordner: fuer "nobody" begehbar; auf dem Weg "anOrtZustand" darf der
    // Speichernde darin keine Datei anlegen, die Sicherung kommt in den
    // Zustandsordner.
    QFile::setPermissions(tmp->path(), QFileDevice::Permissions(0x7711));
    QVERIFY(QDir(tmp->path()).mkdir("o"));
    QVERIFY(QDir(tmp->path()).mkdir("zustand"));
    const QString ordner = tmp->filePath("o") + "/";
    const QString zustand = tmp->filePath("zustand");
    QCOMPARE(::chmod(QFile::encodeName(zustand).constData(), 0777), 0);
    qputenv("XDG_STATE_HOME", QFile::encodeName(zustand));
    const QString lektion = ordner + "l.lek";
    const QString ini = ordner + "glossel.ini";
    DateiSchreiben(lektion, fassung[0]);
    const Einstellungsdatei einstellungen(ordner);
    einstellungen.SchreibeText("Path", "/alt");
    const QByteArray iniAlt = DateiInhalt(ini);
    QStringList erwartet{"glossel.ini", "l.lek"};
    if (weg == "anOrt") {
        // Zweite Namen: ein Umbenennen trennte sie, also an Ort und Stelle.
        for (const char* n : {"l.lek", "glossel.ini"})
            QCOMPARE(::link(QFile::encodeName(ordner + n).constData(),
                            QFile::encodeName(ordner + "zwei-" + n).constData()),
                     0);
        erwartet << "zwei-glossel.ini"
                 << "zwei-l.lek";
    }
    if (weg == "anOrtZustand") {
        QCOMPARE(::chmod(QFile::encodeName(lektion).constData(), 0666), 0);
        QCOMPARE(::chmod(QFile::encodeName(ini).constData(), 0666), 0);
        QCOMPARE(::chmod(QFile::encodeName(ordner).constData(), 0555), 0);
    }
    erwartet.sort();

    const pid_t kind = ::fork();
    if (kind == 0) {
        if (weg == "anOrtZustand" && ::geteuid() == 0 &&
            (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(99);
        int gesehen = 0;
        Speicherprobe probe;
        probe.ohneUnbenannteDateien = weg == "benannt";
        probe.schritt = [&](Speicherschritt s) {
            if (int(s) == schritt && gesehen++ == datei) ::raise(SIGKILL);
        };
        SetzeSpeicherprobe(&probe);
        try {
            SchreibeDateiSicher(lektion, fassung[1]);
            einstellungen.SchreibeText("Path", "/neu");
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int st = 0;
    ::waitpid(kind, &st, 0);
    QVERIFY2(WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL, "der Schritt wurde nicht erreicht");

    // Nur ein Abbruch nach dem Umbenennen hinterlaesst die neue Fassung.
    const bool umbenannt = schritt == int(Speicherschritt::Umbenannt);
    const QByteArray lektionErwartet = fassung[datei == 1 || umbenannt ? 1 : 0];
    const QString pfadErwartet = datei == 1 && umbenannt ? "/neu" : "/alt";
    // Das Oeffnen legt eine unterbrochene Fassung zurueck.
    QCOMPARE(LeseGanzeDatei(lektion), lektionErwartet);
    QCOMPARE(DateiInhalt(lektion), lektionErwartet);
    QCOMPARE(einstellungen.LeseText("Path", "fehlt"), pfadErwartet);
    const QByteArray iniInhalt = DateiInhalt(ini);
    QVERIFY2(iniInhalt == iniAlt || pfadErwartet == "/neu", iniInhalt.constData());
    if (weg == "anOrt") {
        QCOMPARE(DateiInhalt(ordner + "zwei-l.lek"), lektionErwartet);
        QCOMPARE(DateiInhalt(ordner + "zwei-glossel.ini"), iniInhalt);
    }
    // Was bis zum naechsten Speichern liegen bleiben darf: Zwischendateien mit
    // kurzem Namen.
    for (const QString& n : QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System))
        QVERIFY2(erwartet.contains(n) || (n.startsWith(".paukaro-") && n.size() == 17),
                 qPrintable(n));

    if (weg == "anOrtZustand") QCOMPARE(::chmod(QFile::encodeName(ordner).constData(), 0755), 0);
    SchreibeDateiSicher(lektion, fassung[0]);
    einstellungen.SchreibeText("Path", "/danach");
    QCOMPARE(QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
             erwartet);
    QCOMPARE(QDir(zustand + "/paukaro").entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{});
    QCOMPARE(DateiInhalt(lektion), fassung[0]);
    QCOMPARE(einstellungen.LeseText("Path", "fehlt"), QStringLiteral("/danach"));
}

QTEST_GUILESS_MAIN(TstLektion)
#include "tst_lektion.moc"
