/*
 * Feeds errno values straight into EAFehler::AusErrno and compares the message, so no real failing
 * file access is needed. Related causes share one text, while EIO stands for the fallback that
 * only names the number.
 */
#include "plattform/kern/Fehler.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>

// Die Texte der Ein-/Ausgabefehler.
class TstFehler : public QObject {
    Q_OBJECT

private slots:
    void errnoZuordnung_data();
    void errnoZuordnung();

private:
    // Only supplies a path for the error object; no file is created there.
    QString pfad() const { return tmp.filePath("l.lek"); }
    QTemporaryDir tmp;
};

void TstFehler::errnoZuordnung_data() {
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
    // This value arises when a write passes the process's file size limit, and it reads like a
    // full disk.
    QTest::newRow("EFBIG: Grenze der Dateigroesse")
        << EFBIG << QStringLiteral("Kapazität der Diskette/Festplatte erschöpft");
}

void TstFehler::errnoZuordnung() {
    QFETCH(int, err);
    QFETCH(QString, meldung);
    QCOMPARE(EAFehler::AusErrno(err, pfad()).Meldung(), meldung);
}

QTEST_GUILESS_MAIN(TstFehler)
#include "tst_fehler.moc"
