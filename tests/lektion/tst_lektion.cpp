/*
 * Checks that lesson files are read, written and rejected as expected, on real files in a
 * temporary directory. The format under test is a name line followed by one line per entry, with
 * eight fields separated by "^" and lines ended by CR LF. Most tests put bytes on disk, read them
 * into a TestSpalten and compare its entries as text joined with "|", or write columns out and
 * compare the bytes. The failure tests expect an exception with an exact message and then check
 * that the target file or the columns are untouched. The tests share no state except the
 * directory, which init replaces before each run.
 */
#include "hilfen/Spalten.h"
#include "lektion/Lektion.h"
#include "plattform/kern/Fehler.h"
#include "plattform/kern/Windows1252.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Seven bars join eight empty fields, which is how TestSpalten::Eintraege shows an entry without
// any text.
const QString leer = QStringLiteral("|||||||");
}

class TstLektion : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so a row can't see
    // files of the row before it. Assigning the new directory destroys the previous QTemporaryDir,
    // which removes its files.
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
    void grosseLektionFeldFuerFeld();
    void abweisen_data();
    void abweisen();
    void grosseLektionAufVollerPlatte();
    void fehlerNachUrsache_data();
    void fehlerNachUrsache();

private:
    // Only builds the path and creates nothing. Names with a folder part, such as "kein/l.lek",
    // are therefore fine for tests that need a missing folder.
    QString pfad(const QString& name = QStringLiteral("l.lek")) const {
        return tmp->filePath(name);
    }
    std::unique_ptr<QTemporaryDir> tmp;
};

// The expected entries use the "|" form of Eintraege. Fields 0 to 6 are the word and the six
// meanings, field 7 is the remark.
void TstLektion::lesen_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("eintraege");

    QTest::newRow("Beispiel") << QByteArray("Tiere\r\ncat^Katze^^^^^^Haustier\r\n") << "Tiere"
                              << QStringList{"cat|Katze||||||Haustier"};
    // A lesson without entry lines still reads as one empty entry, and so does an empty file.
    QTest::newRow("nur Namenszeile") << QByteArray("Tiere\r\n") << "Tiere" << QStringList{leer};
    QTest::newRow("leere Datei") << QByteArray() << "" << QStringList{leer};
    // Ctrl-Z (0x1A) ends the file wherever it stands. Here it is the first byte, so even the name
    // is empty and the lines behind it are ignored.
    QTest::newRow("Ctrl-Z zuerst") << QByteArray("\x1aTiere\r\na\r\n") << "" << QStringList{leer};
    QTest::newRow("Name ohne Zeilenende") << QByteArray("Tiere") << "Tiere" << QStringList{leer};
    QTest::newRow("letzte Zeile ohne Zeilenende")
        << QByteArray("N\r\na^b^^^^^^c") << "N" << QStringList{"a|b||||||c"};
    // Blank lines count as entries: "x" and two blank lines give three. The last CR LF only ends
    // its line and does not open a fourth.
    QTest::newRow("Leerzeilen am Ende")
        << QByteArray("N\r\nx\r\n\r\n\r\n") << "N" << QStringList{"|||||||x", leer, leer};
    QTest::newRow("Leerzeile dazwischen")
        << QByteArray("N\r\na\r\n\r\nb\r\n") << "N" << QStringList{"|||||||a", leer, "|||||||b"};
    QTest::newRow("Ctrl-Z nach der letzten Zeile")
        << QByteArray("N\r\na\r\n\x1a") << "N" << QStringList{"|||||||a"};
    // The text before Ctrl-Z still counts as an entry, while the rest of the line and the next
    // line are dropped. The literal is split because "\x1acd" would be read as one long hex
    // escape.
    QTest::newRow("Ctrl-Z in einer Eintragszeile") << QByteArray("N\r\nab\x1a"
                                                                 "cd\r\nef\r\n")
                                                   << "N" << QStringList{"|||||||ab"};
    QTest::newRow("Ctrl-Z in der Namenszeile") << QByteArray("Ti\x1a"
                                                             "ere\r\nx\r\n")
                                               << "Ti" << QStringList{leer};
    // A lone LF does not end a line, so the whole file becomes the name and LF stays in it as an
    // ordinary character.
    QTest::newRow("nur LF als Zeilenende") << QByteArray("N\na^b\n") << "N\na^b\n"
                                           << QStringList{leer};
    // CR alone is enough to end a line; an LF directly behind it is merely skipped, as the CR LF
    // rows show.
    QTest::newRow("nur CR als Zeilenende")
        << QByteArray("N\ra^b\rc\r") << "N" << QStringList{"a|||||||b", "|||||||c"};
    // With fewer than seven carets, the text behind the last one goes to the remark and the fields
    // between stay empty: "a^b" gives field 0 "a" and field 7 "b".
    QTest::newRow("ein Caret") << QByteArray("N\r\na^b\r\n") << "N" << QStringList{"a|||||||b"};
    QTest::newRow("kein Caret") << QByteArray("N\r\nganze Zeile\r\n") << "N"
                                << QStringList{"|||||||ganze Zeile"};
    // Only the first seven carets separate fields. The remark takes everything after them, here
    // "8^9".
    QTest::newRow("mehr als sieben Carets")
        << QByteArray("N\r\n1^2^3^4^5^6^7^8^9\r\n") << "N" << QStringList{"1|2|3|4|5|6|7|8^9"};
    // A word "x^y" takes up two fields, so every meaning moves one place to the right and the
    // sixth one ends up in front of the remark. This is why the writer must refuse "^" in fields 0
    // to 6, which abweisen checks.
    QTest::newRow("Caret im Wort verschiebt die Felder")
        << QByteArray("N\r\nx^y^m1^m2^m3^m4^m5^m6^rem\r\n") << "N"
        << QStringList{"x|y|m1|m2|m3|m4|m5|m6^rem"};
    QTest::newRow("Caret im Namen") << QByteArray("A^B\r\n") << "A^B" << QStringList{leer};
    // Windows-1252 assigns no character to 0x81; it has to arrive as U+0081 so that it can be
    // written back as the same byte.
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
    // A value that no row expects, so that a callback that is not called also shows up in the rows
    // with an empty name.
    QString gelesen = QStringLiteral("<nicht geliefert>");
    LektionLesen(pfad(), *s.spalten, [&](const QString& n) { gelesen = n; });
    QCOMPARE(gelesen, name);
    QCOMPARE(s.Eintraege(), eintraege);
    // Eintraege reads only as far as Anzahl, so each column is also counted by itself; a column
    // with a surplus line would otherwise go unnoticed.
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
    // -1 tells "callback not called" apart from "called while there were 0 entries".
    int eintraegeBeimNamen = -1;
    LektionLesen(pfad(), *s.spalten,
                 [&](const QString&) { eintraegeBeimNamen = s.spalten->Anzahl(); });
    QCOMPARE(eintraegeBeimNamen, 0);
    QCOMPARE(s.spalten->Anzahl(), 2);
}

// The name has 65535 bytes, so CR is byte 65536 and fills a 64 KiB buffer exactly, and LF opens
// the next one. A reader that forgot the CR at this point would put the LF at the start of the
// first word.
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
    // An empty value means that the file must come back unchanged; only rows whose bytes are
    // normalised by writing give their own.
    QTest::addColumn<QByteArray>("zurueck");
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        if (b != 0x0D && b != 0x1A && b != '^') alle.append(char(b));
    // Alle Bytes ausser CR und Ctrl-Z; im Wort zudem ohne "^".
    QByteArray mitCaret;
    for (int b = 0; b < 256; ++b)
        if (b != 0x0D && b != 0x1A) mitCaret.append(char(b));
    // The name line is not split and the remark takes the rest of its line, so both may contain
    // "^"; the word may not. NUL and a lone LF are among the bytes and must survive too.
    QTest::newRow("jedes Byte in Name, Wort und Bemerkung")
        << mitCaret + "\r\n" + alle + "^^^^^^^" + mitCaret + "\r\n"
        << QByteArray();
    QTest::newRow("jedes Byte in jedem Feld")
        << "N" + alle + "\r\n" + (alle + "^").repeated(7) + alle + "^" + alle + "\r\n"
        << QByteArray();
    // Writing puts out all seven separators. "^^^c" is read with "c" as the remark and therefore
    // comes back as "^^^^^^^c".
    QTest::newRow("leere Felder") << QByteArray("N\r\n^^^^^^^\r\na^^^^^^^\r\n^^^^^^^b\r\n^^^c\r\n")
                                  << QByteArray(
                                         "N\r\n^^^^^^^\r\na^^^^^^^\r\n^^^^^^^b\r\n^^^^^^^c\r\n");
    // Eine Lektion hat immer mindestens einen Eintrag.
    QTest::newRow("nur der Name") << QByteArray("Name\r\n") << QByteArray("Name\r\n^^^^^^^\r\n");
    // Ueber die Grenzen der Bloecke (512 Eintraege) hinweg, mit Feldern ueber
    // 64 KiB genau am Anfang und am Ende eines Blocks.
    QByteArray viele = "N\r\n";
    // 1100 entries fill the blocks 0 to 511 and 512 to 1023 and begin a third.
    for (int i = 0; i < 1100; ++i) {
        QByteArray wort = "w" + QByteArray::number(i);
        // Entry 511 ends the first block, 512 begins the second and 1023 ends it. Their fill bytes
        // are 0x9F, 0x80 and 0x9F, which decode to characters beyond Latin-1 ("Ÿ" and "€").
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
    // Dropping the final CR LF before the split avoids an empty extra piece, so there is one piece
    // for the name and one per entry. The split is at CR alone because a lone LF may be part of a
    // field.
    QCOMPARE(s.spalten->Anzahl(), int(zeilen.size()) - 1);
    for (int i = 1; i < zeilen.size(); ++i) {
        // Die Zeilen hinter der ersten beginnen mit dem LF ihres Vorgaengers; die
        // Bemerkung ist der Rest hinter dem siebten "^".
        QList<QByteArray> felder = zeilen[i].mid(1).split('^');
        // Puts a remark with carets together again: a line ending in "^x^y" behind six other
        // separators splits into nine pieces, and pieces 7 and 8 become "x^y". This relies on at
        // least eight pieces per line, which holds for the written form in zurueck but not for a
        // line like "^^^c" in datei.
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

    // Without entries only the name line is written. Reading that file would give one empty entry,
    // so this case does not return with the same count.
    TestSpalten leerSpalten;
    LektionSchreiben(pfad(), QStringLiteral("Ohne"), *leerSpalten.spalten);
    QCOMPARE(DateiInhalt(pfad()), QByteArray("Ohne\r\n"));
}

void TstLektion::rundreise() {
    TestSpalten s;
    s.Anhaengen({"Haus", "house", "home", "", "", "", "building", "n. ^ Plural: Häuser"});
    // An entry with eight empty fields is written as seven carets and must remain an entry of its
    // own.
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

// Eine grosse, bunte Lektion (kurze und lange Felder, leere, breite Bloecke mit
// Zeichen ausserhalb von Windows-1252, die in Windows-1252 gehen, "^" in der
// Bemerkung): die gestreamten Bytes gleichen denen, die Feld fuer Feld entstehen,
// ueber Puffer- und Blockgrenzen hinweg, und die Datei gibt sie zurueck.
void TstLektion::grosseLektionFeldFuerFeld() {
    // A fixed seed, and "%" instead of a distribution whose results may differ between standard
    // libraries, make the lesson the same on each run.
    std::mt19937 zufall(99);
    TestSpalten s;
    const QString zeichen = QString::fromUtf8("abcdefghijklmnopqrstuvwxyzäöüß€Œ ");
    // The expected bytes are assembled here without LektionKodieren, so that an error in its
    // buffering can't appear on both sides of the comparison.
    QByteArray soll = "Gross\r\n";
    for (int i = 0; i < 40000; ++i) {
        QStringList felder;
        for (int k = 0; k < Eintrag::FelderAnzahl; ++k) {
            // Values 0 to 2 give an empty field, 3 to 7 a field of up to 39 characters, 8 and 9
            // one of up to 299.
            const int art = int(zufall() % 10);
            // Kurze Felder um 16 und 32 Zeichen herum (dort wechselt die Kopie).
            const int laenge = art < 3 ? 0 : art < 8 ? int(zufall() % 40) : int(zufall() % 300);
            QString f;
            for (int j = 0; j < laenge; ++j)
                f += zeichen[int(zufall() % zeichen.size())];
            if (k == Eintrag::BemerkungFeld && art == 9) f += QStringLiteral("^x");
            felder << f;
            if (k > 0) soll += '^';
            // A negative result means that every character could be encoded; the bytes are
            // appended to soll.
            QVERIFY(Windows1252::Kodiere(f, soll) < 0);
        }
        soll += "\r\n";
        s.Anhaengen(felder);
    }
    QCOMPARE(LektionKodieren(QStringLiteral("Gross"), *s.spalten), soll);
    LektionSchreiben(pfad(), QStringLiteral("Gross"), *s.spalten);
    QCOMPARE(DateiInhalt(pfad()), soll);
    // Zurueckgelesen: jedes Feld wieder in seiner Spalte und Zeile.
    TestSpalten gelesen;
    LektionLesen(pfad(), *gelesen.spalten, [](const QString&) {});
    QCOMPARE(gelesen.spalten->Anzahl(), s.spalten->Anzahl());
    for (int i = 0; i < s.spalten->Anzahl(); ++i)
        QCOMPARE(gelesen.spalten->Holen(i), s.spalten->Holen(i));
}

void TstLektion::abweisen_data() {
    QTest::addColumn<QString>("name");
    // -1 leaves the fields empty, for rows where the name itself is the text to be rejected.
    QTest::addColumn<int>("feld");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<int>("davor"); // Eintraege vor dem falschen

    // Entries are counted from 1 in the message. The valid entry that abweisen adds first is
    // number 1, so the bad one is 2 + davor: 2 here, 40002 in the large rows.
    QTest::newRow("Caret im Wort") << "N" << 0 << "x^y"
                                   << "Die Lektion kann nicht gespeichert werden: Eintrag 2 im "
                                      "Feld „Wort“ enthält das Zeichen „^“"
                                   << 0;
    QTest::newRow("Caret in Bedeutung 6") << "N" << 6 << "^"
                                          << "Die Lektion kann nicht gespeichert werden: Eintrag 2 "
                                             "im Feld „Bedeutung 6“ enthält das Zeichen „^“"
                                          << 0;
    QTest::newRow("CR in der Bemerkung") << "N" << 7 << "a\rb"
                                         << "Die Lektion kann nicht gespeichert werden: Eintrag 2 "
                                            "im Feld „Bemerkung“ enthält einen Zeilenumbruch (CR)"
                                         << 0;
    QTest::newRow("Ctrl-Z in Bedeutung 1")
        << "N" << 1 << "a\x1a"
        << "Die Lektion kann nicht gespeichert werden: Eintrag 2 im Feld „Bedeutung 1“ enthält das "
           "Dateiende-Zeichen Strg+Z"
        << 0;
    QTest::newRow("Ctrl-Z im Namen") << "A\x1a" << -1 << ""
                                     << "Die Lektion kann nicht gespeichert werden: der "
                                        "Lektionsname enthält das Dateiende-Zeichen Strg+Z"
                                     << 0;
    QTest::newRow("CR im Namen") << "A\rB" << -1 << ""
                                 << "Die Lektion kann nicht gespeichert werden: der Lektionsname "
                                    "enthält einen Zeilenumbruch (CR)"
                                 << 0;
    QTest::newRow("Omega in Bedeutung 3")
        << "N" << 3 << QString::fromUtf8("Ω")
        << QString::fromUtf8(
               "Die Lektion kann nicht gespeichert werden: Eintrag 2 im Feld „Bedeutung 3“ enthält "
               "das Zeichen „Ω“ (U+03A9), das Windows-1252 nicht kennt")
        << 0;
    // The emoji takes two UTF-16 units but has to be reported as one character with its full code
    // point.
    QTest::newRow("Emoji im Wort")
        << "N" << 0 << QString::fromUtf8("a😀")
        << QString::fromUtf8("Die Lektion kann nicht gespeichert werden: Eintrag 2 im Feld „Wort“ "
                             "enthält das Zeichen „😀“ (U+1F600), das Windows-1252 nicht kennt")
        << 0;
    // Eine grosse Lektion (ein zweiter Faden schreibt, waehrend kodiert wird):
    // der Fehler ganz hinten haelt das Schreiben auf, die alte Fassung bleibt.
    QTest::newRow("grosse Lektion, CR in der Bemerkung")
        << "N" << 7 << "a\rb"
        << "Die Lektion kann nicht gespeichert werden: Eintrag 40002 im Feld „Bemerkung“ enthält "
           "einen Zeilenumbruch (CR)"
        << 40000;
    QTest::newRow("grosse Lektion, Omega in Bedeutung 3")
        << "N" << 3 << QString::fromUtf8("Ω")
        << QString::fromUtf8("Die Lektion kann nicht gespeichert werden: Eintrag 40002 im Feld "
                             "„Bedeutung 3“ enthält das Zeichen „Ω“ (U+03A9), das Windows-1252 "
                             "nicht kennt")
        << 40000;
}

void TstLektion::abweisen() {
    QFETCH(QString, name);
    QFETCH(int, feld);
    QFETCH(QString, text);
    QFETCH(QString, meldung);
    QFETCH(int, davor);
    const QByteArray alt("Alt\r\nbleibt^^^^^^^\r\n");
    DateiSchreiben(pfad(), alt);
    TestSpalten s;
    // Shows that "^" is accepted in the remark: the message has to name the later entry and not
    // this one.
    s.Anhaengen({"gut", "", "", "", "", "", "", "^ erlaubt"});
    for (int i = 0; i < davor; ++i)
        s.Anhaengen({QStringLiteral("Wort %1").arg(i), QStringLiteral("Bedeutung %1").arg(i),
                     "zwei", "", "", "", "",
                     QStringLiteral("eine längere Bemerkung zu Eintrag %1").arg(i)});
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
    // QDir::Hidden makes the listing include names that begin with a dot, so a leftover temporary
    // file of that kind is found as well.
    QCOMPARE(QDir(tmp->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"l.lek"});
}

// Eine grosse Lektion, deren Schreiben mittendrin scheitert (eine
// Groessengrenze wie eine volle Platte, im schreibenden Faden): der Fehler kommt
// an, die alte Fassung bleibt, und nichts bleibt zurueck.
void TstLektion::grosseLektionAufVollerPlatte() {
    const QByteArray alt("Alt\r\nbleibt^^^^^^^\r\n");
    DateiSchreiben(pfad(), alt);
    TestSpalten s;
    // Each entry takes at least 35 bytes in the file, together more than 3.5 million, well beyond
    // the limit of 1 MiB (1 << 20) set below. With far fewer entries the write would succeed and
    // the test would check nothing.
    for (int i = 0; i < 100000; ++i)
        s.Anhaengen({QStringLiteral("Wort %1").arg(i), QStringLiteral("Bedeutung %1").arg(i), "",
                     "", "", "", "", QStringLiteral("Bemerkung")});
    QString meldung;
    try {
        MitGroessengrenze(1 << 20,
                          [&] { LektionSchreiben(pfad(), QStringLiteral("Gross"), *s.spalten); });
    } catch (const Fehler& f) {
        meldung = f.Meldung();
    }
    // If nothing was thrown, meldung is still empty and this comparison fails. By now the old size
    // limit is back in force, as unwinding destroyed the guard before the handler ran.
    QCOMPARE(meldung, QStringLiteral("Kapazität der Diskette/Festplatte erschöpft"));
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
    // A missing file and a missing folder both give ENOENT on POSIX systems, yet they need
    // different messages, so the error number alone does not decide the text.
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
    // Set up anew for each row, because init has just supplied an empty directory.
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
    // A failed read must not deliver a name or add entries, so a caller that replaces its lesson
    // in the callback keeps the old one.
    QVERIFY(!nameGeliefert);
    QCOMPARE(s.spalten->Anzahl(), 0);
}

// Runs with a QCoreApplication, so no window system is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstLektion)
#include "tst_lektion.moc"
