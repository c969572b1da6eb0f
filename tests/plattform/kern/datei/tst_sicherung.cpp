#include "Sicherungstest.h"
#include "hilfen/Niemand.h"

#include <QElapsedTimer>
#include <QSet>
#include <QtTest>
#include <sys/stat.h>

using namespace sicherungstest;

// Was als Sicherung gilt: nur eine Datei, die nachweislich dieser Benutzer fuer
// diese Datei schrieb; alles andere bleibt folgenlos.
class TstSicherung : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(u.Einrichten()); }
    void gepflanztNebenDerDatei();
    void fremdesUnterDemNamen_data();
    void fremdesUnterDemNamen();
    void sicherungAufDerPlatteVorDemSchreiben();

private:
    Umgebung u;
};

// Frueher lag die Sicherung neben der Datei, unter einem Namen, den jeder aus
// Geraet, Inode und Entstehungszeit berechnen kann. Was ein anderer Benutzer in
// einem gemeinsamen Ordner (Sticky-Bit, wie /tmp) dort hinlegt, wird weder
// gelesen noch angewandt noch geloescht, und es hindert kein Speichern.
void TstSicherung::gepflanztNebenDerDatei() {
    if (::geteuid() != 0) QSKIP("nur als root: ein zweiter Benutzer pflanzt");
    QVERIFY(QDir(u.tmp->path()).mkdir("gemeinsam"));
    const QString ordner = u.tmp->filePath("gemeinsam");
    QCOMPARE(::chmod(pf(ordner).constData(), 01777), 0);
    const QString lektion = ordner + "/l.lek";
    DateiSchreiben(lektion, Alt);
    QCOMPARE(::link(pf(lektion).constData(), pf(ordner + "/zwei.lek").constData()), 0);
    struct statx sx {};
    QCOMPARE(::statx(AT_FDCWD, pf(lektion).constData(), 0, STATX_INO | STATX_BTIME, &sx), 0);
    std::uint64_t h = 1469598103934665603ULL;
    auto mische = [&h](std::uint64_t wert) {
        for (int i = 0; i < 8; ++i) {
            h ^= (wert >> (8 * i)) & 0xFF;
            h *= 1099511628211ULL;
        }
    };
    mische(sx.stx_dev_major);
    mische(sx.stx_dev_minor);
    mische(sx.stx_ino);
    if (sx.stx_mask & STATX_BTIME) {
        mische(std::uint64_t(sx.stx_btime.tv_sec));
        mische(sx.stx_btime.tv_nsec);
    }
    const QString gepflanzt =
        ordner + "/.paukaro-" + QString::number(h, 16).rightJustified(16, '0') + ".alt";
    const QByteArray fremd = "Gepflanzt\r\nx^^^^^^^\r\n";
    QCOMPARE(AlsNiemand([&] {
                 DateiSchreiben(gepflanzt, fremd);
                 return 0;
             }),
             0);
    QCOMPARE(LeseGanzeDatei(lektion), Alt);
    SchreibeDateiSicher(lektion, Neu);
    QCOMPARE(LeseGanzeDatei(lektion), Neu);
    QCOMPARE(DateiInhalt(gepflanzt), fremd);
}

// Was unter dem Namen einer Sicherung im Privatordner liegt, aber nicht
// nachweislich eine Sicherung dieses Benutzers fuer diese Datei ist, wird nicht
// angewandt, nicht geloescht und blockiert kein Speichern.
void TstSicherung::fremdesUnterDemNamen_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<bool>("bleibt"); // der Eintrag bleibt liegen
    QTest::newRow("Verweis auf eine echte Sicherung") << "verweis" << true;
    QTest::newRow("Sicherung eines anderen Benutzers") << "fremd" << true;
    QTest::newRow("Sicherung mit zweitem Namen") << "zweiter Name" << true;
    QTest::newRow("Kopf veraendert") << "kopf" << true;
    QTest::newRow("ein Byte zu lang") << "laenge" << true;
    QTest::newRow("alte Bytes beschaedigt: unbrauchbar, weg") << "bytes" << false;
    QTest::newRow("Ordner") << "ordner" << true;
    QTest::newRow("benannte Pipe") << "pipe" << true;
    QTest::newRow("4 GiB, duenn besetzt") << "riesig" << true;
}

void TstSicherung::fremdesUnterDemNamen() {
    QFETCH(QString, art);
    QFETCH(bool, bleibt);
    const bool mitAbsturz = art != "ordner" && art != "pipe" && art != "riesig";
    QByteArray vorher = Alt;
    if (mitAbsturz) {
        vorher = u.abgebrochen();
        QVERIFY(vorher != Alt);
    } else {
        DateiSchreiben(u.pfad(), Alt);
        QCOMPARE(::link(pf(u.pfad()).constData(), pf(u.pfad("zwei.lek")).constData()), 0);
        SchreibeDateiSicher(u.pfad("anders.lek"), "x"); // legt den Privatordner an
    }
    const QString name = u.sicherungsPfad(u.pfad());
    const QByteArray n = pf(name);
    if (art == "verweis") {
        QCOMPARE(::rename(n.constData(), pf(u.privat() + "/echt").constData()), 0);
        QCOMPARE(::symlink("echt", n.constData()), 0);
    } else if (art == "fremd") {
        QCOMPARE(::chown(n.constData(), 65534, 65534), 0);
    } else if (art == "zweiter Name") {
        QCOMPARE(::link(n.constData(), pf(u.privat() + "/kopie").constData()), 0);
    } else if (art == "kopf" || art == "bytes" || art == "laenge") {
        QFile f(name);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 stelle = art == "kopf" ? 100 : f.size() - 1;
        if (art == "laenge") {
            QVERIFY(f.seek(f.size()));
            f.write("x");
        } else {
            QVERIFY(f.seek(stelle));
            char c = 0;
            f.getChar(&c);
            QVERIFY(f.seek(stelle));
            f.putChar(char(c ^ 1));
        }
    } else if (art == "ordner") {
        QVERIFY(QDir().mkdir(name));
    } else if (art == "pipe") {
        QCOMPARE(::mkfifo(n.constData(), 0600), 0);
    } else if (art == "riesig") {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(qint64(4) << 30));
    }
    const QStringList imPrivatordner = eintraege(u.privat());

    // Oeffnen wendet nichts an, Speichern gelingt; der Eintrag bleibt, wie er war.
    QElapsedTimer uhr;
    uhr.start();
    QCOMPARE(LeseGanzeDatei(u.pfad()), vorher);
    QCOMPARE(LeseGanzeDatei(u.pfad("zwei.lek")), vorher);
    QVERIFY(uhr.elapsed() < 2000);
    SchreibeDateiSicher(u.pfad(), Neu);
    QCOMPARE(DateiInhalt(u.pfad("zwei.lek")), Neu);
    SchreibeDateiSicher(u.pfad(), Alt);
    QCOMPARE(LeseGanzeDatei(u.pfad()), Alt);
    QStringList erwartet = imPrivatordner;
    if (!bleibt) erwartet.removeAll(QFileInfo(name).fileName());
    QCOMPARE(eintraege(u.privat()), erwartet);
}

// Bevor das erste neue Byte in die Datei geht, liegt die Sicherung der alten
// Fassung auf der Platte (fsync): sonst waeren nach einem Stromausfall mitten im
// Schreiben beide Fassungen verloren.
void TstSicherung::sicherungAufDerPlatteVorDemSchreiben() {
    DateiSchreiben(u.pfad(), Alt);
    QCOMPARE(::link(pf(u.pfad()).constData(), pf(u.pfad("zwei.lek")).constData()), 0);
    QSet<QPair<dev_t, ino_t>> gesichert;
    QString befund = QStringLiteral("Schritt nicht erreicht");
    Speicherprobe probe;
    probe.gesichert = [&](int fd) {
        struct stat st {};
        if (::fstat(fd, &st) == 0) gesichert.insert({st.st_dev, st.st_ino});
    };
    probe.schritt = [&](Speicherschritt s) {
        if (s != Speicherschritt::SicherungAngelegt) return;
        const QStringList sicherungen =
            QDir(u.privat()).entryList({"*.sicherung"}, QDir::Files | QDir::Hidden);
        if (sicherungen.size() != 1) {
            befund = QStringLiteral("%1 Sicherungen").arg(sicherungen.size());
            return;
        }
        struct stat st {};
        ::stat(pf(u.privat() + "/" + sicherungen[0]).constData(), &st);
        befund = gesichert.contains({st.st_dev, st.st_ino}) ? QString()
                                                            : QStringLiteral("nicht gesichert");
    };
    SetzeSpeicherprobe(&probe);
    SchreibeDateiSicher(u.pfad(), Neu);
    SetzeSpeicherprobe(nullptr);
    QCOMPARE(befund, QString());
    QCOMPARE(DateiInhalt(u.pfad("zwei.lek")), Neu);
}

QTEST_GUILESS_MAIN(TstSicherung)
#include "tst_sicherung.moc"
