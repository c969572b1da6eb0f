/*
 * Checks how integers are parsed from settings text and how keys are read from and written to an
 * INI file, down to exact bytes. Rows from the data slots feed test slots of the same base name.
 * Parsing and reading call the Ini functions directly, and reading is then repeated through an
 * Einstellungsdatei on a real file. Writing goes through Einstellungsdatei alone and compares the
 * whole file, so changes to neighbouring lines show up too. A test that needs a file makes its own
 * temporary folder, so rows share no state.
 */
#include "einstellungen/Einstellungsdatei.h"
#include "einstellungen/Ini.h"
#include "hilfen/Dateihilfen.h"

#include <QTemporaryDir>
#include <QtTest>

// Die INI-Regeln: jeder Fall auf den Bytes und ueber die Datei.
class TstIni : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: the slot ending in _data runs first and fills the table, then
    // its partner runs once per row. Renaming one of a pair without the other breaks the link.
    void ganzzahl_data();
    void ganzzahl();
    void lesen_data();
    void lesen();
    void schreiben_data();
    void schreiben();
    void werteKommenZurueck_data();
    void werteKommenZurueck();
};

void TstIni::ganzzahl_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gueltig");
    QTest::addColumn<int>("wert");
    // Written out as a literal, -2147483648 would negate 2147483648, which does not fit an int, so
    // the row would carry a wider type than the int column declares.
    const int min = std::numeric_limits<int>::min();
    QTest::newRow("Ziffer") << "1" << true << 1;
    QTest::newRow("Plus") << "+1" << true << 1;
    QTest::newRow("Minus") << "-12" << true << -12;
    QTest::newRow("Dollar") << "$1" << true << 1;
    QTest::newRow("0x") << "0x1" << true << 1;
    QTest::newRow("0X") << "0X1F" << true << 31;
    QTest::newRow("Dollar klein") << "$ff" << true << 255;
    // Leading spaces are accepted in front of a decimal number only: a tab, a space before 0x and
    // any trailing space are rejected in the rows below.
    QTest::newRow("Leerzeichen davor") << "   7" << true << 7;
    QTest::newRow("fuehrende Nullen") << "007" << true << 7;
    QTest::newRow("groesste") << "2147483647" << true << 2147483647;
    QTest::newRow("kleinste") << "-2147483648" << true << min;
    // Hex digits fill a 32-bit pattern that is then taken as signed: FFFFFFFF becomes -1 and
    // 80000000 the smallest int. Decimal text gets no such wrap, so 2147483648 is refused although
    // its hex form is valid.
    QTest::newRow("hex als vorzeichenbehaftet") << "$FFFFFFFF" << true << -1;
    QTest::newRow("hex 80000000") << "0x80000000" << true << min;
    QTest::newRow("eins ueber der groessten") << "2147483648" << false << 0;
    QTest::newRow("eins unter der kleinsten") << "-2147483649" << false << 0;
    QTest::newRow("hex zu gross") << "$100000000" << false << 0;
    QTest::newRow("Ziffer und Buchstabe") << "1a" << false << 0;
    QTest::newRow("Buchstabe") << "a" << false << 0;
    QTest::newRow("Vorzeichen allein") << "-" << false << 0;
    QTest::newRow("Dollar allein") << "$" << false << 0;
    QTest::newRow("0x allein") << "0x" << false << 0;
    QTest::newRow("Vorzeichen vor Dollar") << "-$1" << false << 0;
    QTest::newRow("leer") << "" << false << 0;
    QTest::newRow("nur Leerzeichen") << "  " << false << 0;
    QTest::newRow("Leerzeichen danach") << "7 " << false << 0;
    QTest::newRow("Tabulator davor") << "\t7" << false << 0;
    QTest::newRow("Leerzeichen vor 0x") << " 0x1" << false << 0;
    QTest::newRow("Dezimalpunkt") << "1.5" << false << 0;
}

void TstIni::ganzzahl() {
    QFETCH(QString, text);
    QFETCH(bool, gueltig);
    QFETCH(int, wert);
    const auto ergebnis = Ini::Ganzzahl(text);
    QCOMPARE(ergebnis.has_value(), gueltig);
    // A rejected text yields an empty optional, which must not be dereferenced; the 0 in those
    // rows is only a filler and is never compared.
    if (gueltig) QCOMPARE(*ergebnis, wert);
}

void TstIni::lesen_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<QString>("erwartet"); // "<fehlt>" fuer nichts

    const QString fehlt = QStringLiteral("<fehlt>");
    QTest::newRow("einfach") << QByteArray("[Glossel]\r\nPath=/a/\r\n") << "Path"
                             << "/a/";
    QTest::newRow("keine Sektion") << QByteArray("Path=/a/\r\n") << "Path" << fehlt;
    QTest::newRow("andere Sektion") << QByteArray("[Andere]\r\nPath=/a/\r\n") << "Path" << fehlt;
    QTest::newRow("fehlender Schluessel")
        << QByteArray("[Glossel]\r\nZufall=1\r\n") << "Path" << fehlt;
    QTest::newRow("nur LF") << QByteArray("[Glossel]\nZufall=0\nPath=/b\n") << "Path"
                            << "/b";
    QTest::newRow("nur CR") << QByteArray("[Glossel]\rPath=/c\r") << "Path"
                            << "/c";
    // CR LF, a bare LF and a bare CR each end a line, even mixed, so the LF and CR before Path
    // merely add empty lines.
    QTest::newRow("Leerzeilen") << QByteArray("\r\n\r\n[Glossel]\r\n\r\n\n\rPath=/d\r\n") << "Path"
                                << "/d";
    QTest::newRow("getrimmt") << QByteArray("  [ Glossel ]  \r\n\t Path \t=  /e f  \r\n") << "Path"
                              << "/e f";
    QTest::newRow("Gross und klein") << QByteArray("[GLOSSEL]\r\npath=/g\r\n") << "PATH"
                                     << "/g";
    // A semicolon has no special meaning: the line is an ordinary entry whose key is ";Path". The
    // next row shows that it does not answer to "Path".
    QTest::newRow("kein Kommentar") << QByteArray("[Glossel]\r\n;Path=/h\r\n") << ";Path"
                                    << "/h";
    QTest::newRow("Kommentar ist kein Schluessel")
        << QByteArray("[Glossel]\r\n;Path=/h\r\n") << "Path" << fehlt;
    // The search ends with the first matching section. A later section of the same name is not
    // merged in, so its Path counts as missing.
    QTest::newRow("nur die erste Sektion")
        << QByteArray("[Glossel]\r\nA=1\r\n[X]\r\n[Glossel]\r\nPath=/i\r\n") << "Path" << fehlt;
    QTest::newRow("erster Schluessel")
        << QByteArray("[Glossel]\r\nPath=/1\r\nPath=/2\r\n") << "Path"
        << "/1";
    QTest::newRow("Teilung am ersten =") << QByteArray("[Glossel]\r\nPath=a=b\r\n") << "Path"
                                         << "a=b";
    QTest::newRow("doppelte Anfuehrung") << QByteArray("[Glossel]\r\nPath=\" x \"\r\n") << "Path"
                                         << " x ";
    QTest::newRow("einfache Anfuehrung") << QByteArray("[Glossel]\r\nPath='y'\r\n") << "Path"
                                         << "y";
    QTest::newRow("ungleiche Anfuehrung") << QByteArray("[Glossel]\r\nPath=\"y'\r\n") << "Path"
                                          << "\"y'";
    // A single quote character must not serve as both opening and closing mark, so it stays as the
    // value.
    QTest::newRow("ein Anfuehrungszeichen") << QByteArray("[Glossel]\r\nPath=\"\r\n") << "Path"
                                            << "\"";
    QTest::newRow("leerer Wert") << QByteArray("[Glossel]\r\nPath=\r\n") << "Path"
                                 << "";
    QTest::newRow("Zeile ohne =") << QByteArray("[Glossel]\r\nPath\r\n") << "Path" << fehlt;
    QTest::newRow("Kopf mit Rest") << QByteArray("[Glossel] alt\r\nPath=/j\r\n") << "Path"
                                   << "/j";
    QTest::newRow("UTF-8") << QByteArray("[Glossel]\r\nPath=/home/j\xc3\xbcrgen/\r\n") << "Path"
                           << QString::fromUtf8("/home/jürgen/");
    QTest::newRow("Windows-1252, kein UTF-8")
        << QByteArray("[Glossel]\r\nPath=/home/j\xfcrgen/\r\n") << "Path"
        << QString::fromUtf8("/home/jürgen/");
    // The byte ED opens a three-byte UTF-8 sequence, but the file ends there. The content is
    // therefore not valid UTF-8 and is read as Windows-1252, where ED is í.
    QTest::newRow("unvollstaendiges UTF-8 am Ende: Windows-1252")
        << QByteArray("[Glossel]\r\nPath=/x\xed") << "Path" << QString::fromUtf8("/xí");
    QTest::newRow("Leerraum um Name und Wert: Tab, VT, FF, Strg+Z")
        << QByteArray("[Glossel]\r\n\tPath\v=\f /x \x1a\r\n") << "Path"
        << "/x";
    // The length is passed explicitly because a QByteArray built from the pointer alone would stop
    // at the NUL. The 21 bytes reach up to the CR, which is enough to end the line.
    QTest::newRow("NUL beendet den Wert") << QByteArray("[Glossel]\r\nPath=/a\0b\r\n", 21) << "Path"
                                          << "/a";
    // Reading cuts a value at 1023 characters: of the 1100 written here, 77 are dropped.
    QTest::newRow("1023 Zeichen") << QByteArray("[Glossel]\r\nPath=") + QByteArray(1100, 'p') +
                                         "\r\n"
                                  << "Path" << QString(1023, QLatin1Char('p'));
}

void TstIni::lesen() {
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, schluessel);
    QFETCH(QString, erwartet);
    const auto wert = Ini::Lesen(inhalt, QStringLiteral("Glossel"), schluessel);
    // The marker keeps a missing key apart from an empty value: "Path=" must give an empty string,
    // while a line with just "Path" must give the marker.
    QCOMPARE(wert.value_or(QStringLiteral("<fehlt>")), erwartet);

    QTemporaryDir tmp;
    DateiSchreiben(tmp.filePath("glossel.ini"), inhalt);
    const Einstellungsdatei datei(tmp.path() + "/");
    QCOMPARE(datei.LeseText(schluessel, QStringLiteral("<fehlt>")), erwartet);
}

void TstIni::schreiben_data() {
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QByteArray>("nachher");
    // geschrieben wird immer Path=/neu/

    QTest::newRow("neue Datei") << QByteArray("<fehlt>")
                                << QByteArray("[Glossel]\r\nPath=/neu/\r\n");
    QTest::newRow("leere Datei") << QByteArray("") << QByteArray("[Glossel]\r\nPath=/neu/\r\n");
    // The new line goes after the last entry of the section, ahead of the blank line, so the gap
    // before [X] survives.
    QTest::newRow("Schluessel ans Ende seiner Sektion")
        << QByteArray("[Glossel]\r\nA=1\r\n\r\n[X]\r\nB=2\r\n")
        << QByteArray("[Glossel]\r\nA=1\r\nPath=/neu/\r\n\r\n[X]\r\nB=2\r\n");
    QTest::newRow("Sektion ohne Schluessel")
        << QByteArray("[Glossel]\r\n[X]\r\n") << QByteArray("[Glossel]\r\nPath=/neu/\r\n[X]\r\n");
    QTest::newRow("Kopf ohne Zeilenende")
        << QByteArray("[Glossel]") << QByteArray("[Glossel]\r\nPath=/neu/\r\n");
    QTest::newRow("neue Sektion ans Dateiende")
        << QByteArray("[X]\r\nB=2\r\n") << QByteArray("[X]\r\nB=2\r\n[Glossel]\r\nPath=/neu/\r\n");
    QTest::newRow("Dateiende ohne Zeilenende")
        << QByteArray("[X]\r\nB=2") << QByteArray("[X]\r\nB=2\r\n[Glossel]\r\nPath=/neu/\r\n");
    // Replacing keeps the key's spelling and the line's own LF, but drops the indent and the
    // spaces around the equals sign.
    QTest::newRow("ersetzt an Ort und Stelle")
        << QByteArray("; Kopf\n[glossel]\n  PATH = /alt/  \nX=1\n")
        << QByteArray("; Kopf\n[glossel]\nPATH=/neu/\nX=1\n");
    // The key is added to the first section although the second already has one, because reading
    // looks only at the first. Changing the second would leave the new value unreadable.
    QTest::newRow("nur in der ersten Sektion")
        << QByteArray("[Glossel]\r\nA=1\r\n[X]\r\n[Glossel]\r\nPath=/alt/\r\n")
        << QByteArray("[Glossel]\r\nA=1\r\nPath=/neu/\r\n[X]\r\n[Glossel]\r\nPath=/alt/\r\n");
    // An added line ends in CR LF even in a file that uses LF; existing line ends are left alone.
    QTest::newRow("LF-Datei") << QByteArray("[Glossel]\nA=1\n")
                              << QByteArray("[Glossel]\nA=1\nPath=/neu/\r\n");
    QTest::newRow("Windows-1252-Datei behaelt ihre Bytes")
        << QByteArray("[Glossel]\r\nX=M\xfcll\r\n")
        << QByteArray("[Glossel]\r\nX=M\xfcll\r\nPath=/neu/\r\n");
    QTest::newRow("Zeile nur mit dem Namen wird ersetzt")
        << QByteArray("[Glossel]\r\nPath\r\nX=1\r\n")
        << QByteArray("[Glossel]\r\nPath=/neu/\r\nX=1\r\n");
}

void TstIni::schreiben() {
    QFETCH(QByteArray, vorher);
    QFETCH(QByteArray, nachher);
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("glossel.ini");
    // The marker row creates no file at all, which differs from the next row, where the file
    // exists but is empty.
    if (vorher != "<fehlt>") DateiSchreiben(pfad, vorher);
    const Einstellungsdatei datei(tmp.path() + "/");
    datei.SchreibeText(QStringLiteral("Path"), QStringLiteral("/neu/"));
    QCOMPARE(DateiInhalt(pfad), nachher);
    QCOMPARE(datei.LeseText(QStringLiteral("Path"), QString()), QStringLiteral("/neu/"));
}

void TstIni::werteKommenZurueck_data() {
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QByteArray>("nachher");
    const QByteArray kopf("[Glossel]\r\n");
    // Reading trims the value and then strips one matching pair of quotes, so a value with outer
    // spaces survives only if it is written inside quotes.
    QTest::newRow("Leerzeichen am Rand") << kopf << " x " << kopf + "Path=\" x \"\r\n";
    QTest::newRow("Leerzeichen nur vorn") << kopf << " x" << kopf + "Path=\" x\"\r\n";
    QTest::newRow("Leerzeichen nur hinten (ein Ordner kann so heissen)")
        << kopf << "x " << kopf + "Path=\"x \"\r\n";
    // Without an extra pair, reading would strip the value's own quotes and return a. With it,
    // only the outer pair goes and 'a' comes back. The next row needs none, since a lone opening
    // quote is not stripped.
    QTest::newRow("schon in Anfuehrung") << kopf << "'a'" << kopf + "Path=\"'a'\"\r\n";
    QTest::newRow("Anfuehrung nur vorn") << kopf << "\"a" << kopf + "Path=\"a\r\n";
    QTest::newRow("Umlaut in alter Datei") << QByteArray("[Glossel]\r\nX=\xe4\r\n") << "/ö"
                                           << QByteArray("[Glossel]\r\nX=\xe4\r\nPath=/\xf6\r\n");
    // One file holds one encoding. As ł has no Windows-1252 byte, the old ä is converted too, from
    // E4 to C3 A4. Were E4 left in place, the file would not be valid UTF-8 and the new value
    // would be read back as Windows-1252, giving the wrong characters.
    QTest::newRow("Zeichen, das Windows-1252 fehlt: die Datei wird UTF-8")
        << QByteArray("[Glossel]\r\nX=\xe4\r\n") << QString::fromUtf8("/ł")
        << QByteArray("[Glossel]\r\nX=\xc3\xa4\r\nPath=/\xc5\x82\r\n");
}

void TstIni::werteKommenZurueck() {
    QFETCH(QByteArray, vorher);
    QFETCH(QString, wert);
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("glossel.ini");
    DateiSchreiben(pfad, vorher);
    const Einstellungsdatei datei(tmp.path() + "/");
    datei.SchreibeText("Path", wert);
    QTEST(DateiInhalt(pfad), "nachher");
    // The byte comparison alone would not show that the reader undoes the quoting and encoding;
    // this closes the round trip.
    QCOMPARE(datei.LeseText("Path", "<fehlt>"), wert);
}

// The generated main sets up an application object without a GUI, so the tests need no display.
// The moc include after it is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstIni)
#include "tst_ini.moc"
