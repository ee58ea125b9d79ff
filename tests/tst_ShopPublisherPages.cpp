// SPDX-FileCopyrightText: 2026 The OrvaUtils authors
// SPDX-License-Identifier: MIT

// The example program shop-publisher: its pages for visitors, owners and search engines, judged by
// a browser and by page checkers.

#include "Columns.h"
#include "PublisherShop.h"
#include "PublisherTest.h"
#include "ScriptRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

QString fileOfExample(const char* name)
{
    return text(SAMPLE_SHOP_DIR "/../") + text(name);
}

/// A page checker that npm installs; empty if it is missing.
QString webChecker(const char* file)
{
    const QString path =
        qEnvironmentVariable("ORVAUTILS_WEB_CHECKERS", text(WEB_CHECKERS)) + text(file);
    return QFileInfo::exists(path) ? path : QString();
}

/// The JSON in the page for search engines.
QJsonArray dataOf(const QByteArray& page)
{
    const QByteArray begin = "<script type=\"application/ld+json\">";
    const int at = int(page.indexOf(begin) + begin.size());
    return QJsonDocument::fromJson(page.mid(at, page.indexOf("</script>", at) - at)).array();
}

/// Smooth colours with edges, which compress like photographs.
QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* const line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 7 + y * 3) % 256, (x * y / 50) % 256, (x + y) % 256);
    }
    return image;
}

} // namespace

class tst_ShopPublisherPages : public PublisherTest
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void sizesOfAPicture_data();
    void sizesOfAPicture();
    void sizesFollowTheShop();
    void browserChoosesASize_data();
    void browserChoosesASize();
    void severalPictures();
    void cropping();
    void rightToLeft_data();
    void rightToLeft();
    void pricesOfALanguage_data();
    void pricesOfALanguage();
    void languageOfTheReader_data();
    void languageOfTheReader();
    void owner();
    void orders_data();
    void orders();
    void ratesOfTheOwner();
    void looks();
    void fontOfTheOwner();
    void searchEngines();
    void withoutAnAddress();
    void manyProducts();
    void manyPhotographs();
    void shopThatWent();
    void wrong_data();
    void wrong();
    void schema();
    void budget();
    void focusIsSeen();
    void checkersFindNothing_data();
    void checkersFindNothing();

private:
    using PublisherTest::publish;
    Outcome publish(const QJsonObject& shop) const
    {
        writeFile(mProject + text("/shop.json"), json(shop));
        return publish();
    }
    QString page(const char* name) const { return QString::fromUtf8(siteFile(text(name))); }
    void writeStatic(const char* name, const QByteArray& content) const
    {
        writeFile(mProject + text("/static/") + text(name), content);
    }
    QJsonObject fullShop() const;
};

void tst_ShopPublisherPages::init()
{
    PublisherTest::init();
    const QByteArray picture = encoded(corners(40, 30), "jpg");
    for (const char* name : {"bowl.jpg", "fruit/pear.jpg", "other.jpg"})
        writeFile(photo(name), picture);
}

/// A shop with everything that a shop may have.
QJsonObject tst_ShopPublisherPages::fullShop() const
{
    writeStatic("logo.png", encoded(corners(120, 60), "png"));
    writeStatic("icon.png", encoded(corners(16, 16), "png"));
    writeStatic("fonts/a.woff2", "not really a font");
    QJsonObject shop = withProduct(0, "photos", QJsonArray{text("bowl.jpg"), text("other.jpg")});
    shop.insert(text("description"), localText("Fine & good", "Beau & bon"));
    shop.insert(text("languages"), QJsonArray{text("en"), text("fr")});
    shop.insert(text("url"), text("https://shop.example/zoe"));
    shop.insert(text("logo"), text("static/logo.png"));
    shop.insert(text("favicon"), text("static/icon.png"));
    shop.insert(text("accent"), text("#2a6f97"));
    shop.insert(text("order"), text("zoe@shop.example"));
    shop.insert(text("contact"),
                QJsonObject{{text("email"), text("zoe@shop.example")},
                            {text("phone"), text("+33 4 90 00-00 00")},
                            {text("address"), localText("1 Road\nTown", "1 rue\nVille")}});
    shop.insert(text("imprint"), localText("Zoë, 1 Road", "Zoë, 1 rue"));
    shop.insert(text("fontFiles"), QJsonObject{{text("400"), text("static/fonts/a.woff2")}});
    return shop;
}

void tst_ShopPublisherPages::sizesOfAPicture_data()
{
    const auto row = columns<QSize, QString, QStringList>(
        "size", "format", "sizes"); // of the small pictures, except WebP
    row("landscape", QSize(2000, 1000), "jpg",
        QStringList({text("sizes/320/a.jpg 320w"), text("thumbs/a.jpg 640w"),
                     text("sizes/960/a.jpg 960w")}));
    row("upright", QSize(1000, 2000), "jpg",
        QStringList({text("sizes/320/a.jpg 160w"), text("thumbs/a.jpg 320w"),
                     text("sizes/960/a.jpg 480w")}));
    row("smaller than the largest", QSize(700, 700), "png",
        QStringList({text("sizes/320/a.png 320w"), text("thumbs/a.png 640w"),
                     text("sizes/960/a.png 700w")}));
    row("smaller than the second", QSize(400, 300), "jpg",
        QStringList({text("sizes/320/a.jpg 320w"), text("thumbs/a.jpg 400w")}));
    row("smaller than all", QSize(40, 30), "jpg", QStringList());
}

void tst_ShopPublisherPages::sizesOfAPicture()
{
    QFETCH(QSize, size);
    QFETCH(QString, format);
    QFETCH(QStringList, sizes);
    const QString name = text("a.") + format;
    writeFile(photo(name), encoded(pattern(size.width(), size.height()), format.toLatin1()));
    const Outcome outcome = publish(withProduct(0, "photo", name));
    QCOMPARE(outcome.err, QString());
    const QString html = page("shop-en.html");
    const QString set = sizes.join(text(", "));
    QCOMPARE(html.contains(text(" srcset=\"%1\"").arg(set)), !sizes.isEmpty());
    for (const QString& entry : sizes) {
        const QString place = entry.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(text("%1w").arg(QImage(mSite + QLatin1Char('/') + place).width()),
                 entry.section(QLatin1Char(' '), 1));
    }
    // Everything that the page refers to exists, and nothing else.
    QStringList named;
    QRegularExpressionMatchIterator it =
        QRegularExpression(text("sizes/[^ \"]*a\\.[^ \"]*")).globalMatch(html);
    while (it.hasNext())
        named.append(it.next().captured());
    named.sort();
    QCOMPARE(filesIn(mSite).filter(QRegularExpression(text("^sizes/.*/a\\."))), named);
    // WebP is added where it saves a fifth, all sizes together.
    qint64 bytes = 0;
    qint64 webpBytes = 0;
    for (const QString& file : filesIn(mSite)) {
        if (!file.contains(text("/a.")) || file.startsWith(text("images/")))
            continue;
        (file.endsWith(text(".webp")) ? webpBytes : bytes) +=
            QFileInfo(mSite + QLatin1Char('/') + file).size();
    }
    QVERIFY(10 * webpBytes <= 8 * bytes);
    QCOMPARE(html.contains(text("<picture><source type=\"image/webp\" srcset=\"sizes/320/a.")),
             webpBytes > 0);
}

void tst_ShopPublisherPages::sizesFollowTheShop()
{
    const QByteArray large = encoded(pattern(1200, 900), "jpg");
    writeFile(photo("bowl.jpg"), large);
    writeFile(photo("other.jpg"), large);
    QCOMPARE(publish(goodShop()).exitCode, allImported);
    QVERIFY(QFileInfo::exists(mSite + text("/sizes/320/bowl.jpg")));
    QVERIFY(!QFileInfo::exists(mSite + text("/sizes/320/other.jpg")));
    const QStringList before = snapshot(mSite, text("-"));
    QCOMPARE(publish().exitCode, allImported);
    QCOMPARE(snapshot(mSite, text("-")), before);

    // Another photograph is shown, and the former one is no longer needed.
    QCOMPARE(publish(withProduct(0, "photo", text("other.jpg"))).exitCode, allImported);
    QVERIFY(QFileInfo::exists(mSite + text("/sizes/960/other.jpg")));
    QVERIFY(!QFileInfo::exists(mSite + text("/sizes/320/bowl.jpg")));

    // If the shop becomes invalid, its pages and their pictures are kept.
    const QStringList pictures = filesIn(mSite + text("/sizes"));
    QCOMPARE(publish(with("currency", text("XYZ"))).exitCode, someFailed);
    QCOMPARE(filesIn(mSite + text("/sizes")), pictures);
}

void tst_ShopPublisherPages::browserChoosesASize_data()
{
    const auto row = columns<int, QString, QString>("width", "density", "chosen");
    row("phone, 1x", 500, "1", "thumbs/");
    row("desktop, 1x", 1280, "1", "thumbs/");
    row("desktop, 2x", 1280, "2", "sizes/960/");
    row("desktop, 3x", 1280, "3", "sizes/960/");
}

void tst_ShopPublisherPages::browserChoosesASize()
{
    if (chromium().isEmpty())
        QSKIP("Chromium is not installed");
    QFETCH(int, width);
    QFETCH(QString, density);
    QFETCH(QString, chosen);
    writeFile(photo("bowl.jpg"), encoded(pattern(1200, 1200), "jpg"));
    QCOMPARE(publish(goodShop()).exitCode, allImported);
    const QJsonObject seen =
        askBrowser(mSite + text("/shop-en.html"), "{src: document.images[0].currentSrc}", width,
                   QByteArray(), {text("--force-device-scale-factor=") + density});
    const QString src = seen.value(text("src")).toString();
    // In one format or the other.
    const QString webp = QString(chosen).replace(text("thumbs/"), text("sizes/640/"));
    QVERIFY2(src.contains(QLatin1Char('/') + chosen) || src.contains(QLatin1Char('/') + webp),
             qPrintable(src));
}

void tst_ShopPublisherPages::severalPictures()
{
    const QJsonObject shop =
        withProduct(0, "photos", QJsonArray{text("other.jpg"), text("bowl.jpg")});
    QCOMPARE(publish(shop).err, QString());
    const QString html = page("shop-fr.html");
    QVERIFY(html.contains(text("<a class=\"product-photo\" href=\"images/other.jpg\">")));
    QVERIFY(html.contains(text("<ul class=\"product-photos\">\n<li><a href=\"images/bowl.jpg\">")));
    QVERIFY(html.contains(text("alt=\"Bol bleu (2)\"")));
    QVERIFY(siteFile(text("data/products.js"))
                .contains("'images':['images/other.jpg','images/bowl.jpg']"));
    // If one fails, the shop is not written.
    writeFile(photo("bowl.jpg"), "broken");
    const Outcome outcome = publish();
    QVERIFY2(outcome.err.contains(text("because the photograph \"bowl.jpg\" of one of its")),
             qPrintable(outcome.err));
    QCOMPARE(page("shop-fr.html"), html);
}

void tst_ShopPublisherPages::cropping()
{
    if (chromium().isEmpty())
        QSKIP("Chromium is not installed");
    const QByteArray fit = "{fit: getComputedStyle(document.images[0]).objectFit}";
    QCOMPARE(publish(goodShop()).exitCode, allImported);
    QCOMPARE(askBrowser(mSite + text("/shop-en.html"), fit, 800).value(text("fit")).toString(),
             text("contain"));
    QCOMPARE(publish(with("crop", true)).exitCode, allImported);
    QCOMPARE(askBrowser(mSite + text("/shop-en.html"), fit, 800).value(text("fit")).toString(),
             text("cover"));
}

void tst_ShopPublisherPages::rightToLeft_data()
{
    const auto row = columns<bool>("rtl");
    for (const char* language : {"ar", "he", "fa", "ur"})
        row(language, true);
    for (const char* language : {"en", "de", "ja"})
        row(language, false);
}

void tst_ShopPublisherPages::rightToLeft()
{
    QFETCH(bool, rtl);
    const QString language = text(QTest::currentDataTag());
    QJsonObject shop = goodShop();
    shop.insert(text("languages"), QJsonArray{language});
    QJsonArray products = shop.value(text("products")).toArray();
    QJsonObject bowl = products.at(0).toObject();
    bowl.insert(text("name"), text("A"));
    bowl.insert(text("description"), QString());
    shop.insert(text("products"), QJsonArray{bowl});
    QCOMPARE(publish(shop).err, QString());
    QVERIFY(siteFile(text("shop-%1.html").arg(language))
                .contains(text("<html lang=\"%1\"%2>\n")
                              .arg(language, rtl ? text(" dir=\"rtl\"") : QString())
                              .toUtf8()));
}

void tst_ShopPublisherPages::pricesOfALanguage_data()
{
    const auto row = columns<QString>("price");
    row("fr", "1 234,56 €");
    row("de", "1.234,56 €");
    row("en", "€1,234.56");
    row("nl", "€ 1.234,56");
}

void tst_ShopPublisherPages::pricesOfALanguage()
{
    QFETCH(QString, price);
    const QString language = text(QTest::currentDataTag());
    QJsonObject shop = goodShop();
    shop.insert(text("languages"), QJsonArray{language});
    QJsonObject bowl = product("", "", 1028.8, 0, "bowl.jpg"); // with 20 %: 1234.56
    bowl.insert(text("name"), text("A"));
    bowl.insert(text("description"), QString());
    shop.insert(text("products"), QJsonArray{bowl});
    QCOMPARE(publish(shop).err, QString());
    QString html = QString::fromUtf8(siteFile(text("shop-%1.html").arg(language)));
    // The blanks in a price are of several kinds, and none of them allows a line break.
    html.replace(QRegularExpression(text("[\\x{a0}\\x{202f}]")), text(" "));
    QVERIFY2(html.contains(text("<p class=\"product-gross\"><bdi>%1</bdi>").arg(price)),
             qPrintable(html.section(text("product-gross\">"), 1).left(80)));
}

void tst_ShopPublisherPages::languageOfTheReader_data()
{
    const auto row = columns<QString, QString>("accepted", "shown");
    row("first of the shop", "en-GB", "en");
    row("another of the shop", "fr-CA", "fr");
    row("second choice", "it,fr,en", "fr");
    row("none of the shop", "ja", "en");
}

void tst_ShopPublisherPages::languageOfTheReader()
{
    if (chromium().isEmpty())
        QSKIP("Chromium is not installed");
    QFETCH(QString, accepted);
    QFETCH(QString, shown);
    QCOMPARE(publish(goodShop()).exitCode, allImported);
    const QByteArray dom =
        runChromium({text("--accept-lang=") + accepted, text("--dump-dom"),
                     QUrl::fromLocalFile(mSite + text("/index.html")).toString()});
    QVERIFY2(dom.contains("<html lang=\"" + shown.toUtf8() + "\">"), dom.left(200).constData());
    // The chosen page is kept.
    const QByteArray chosen =
        runChromium({text("--accept-lang=") + accepted, text("--dump-dom"),
                     QUrl::fromLocalFile(mSite + text("/shop-en.html")).toString()});
    QVERIFY(chosen.contains("<html lang=\"en\">"));
}

void tst_ShopPublisherPages::owner()
{
    const QJsonObject shop = fullShop();
    QCOMPARE(publish(shop).err, QString());
    const QString html = page("shop-fr.html");
    QVERIFY(html.contains(text("<p>1 rue\nVille</p>")));
    QVERIFY(html.contains(text("<a href=\"mailto:zoe@shop.example\">zoe@shop.example</a>")));
    QVERIFY(html.contains(text("<a href=\"tel:+33490000000\"><bdi>+33\u00a04\u00a090\u00a000\u2011"
                               "00\u00a000</bdi></a>")));
    QVERIFY(html.contains(text("<p class=\"shop-imprint\">Zoë, 1 rue</p>")));
    QVERIFY(html.contains(text("Taux de TVA du 1 juin 2016.")));

    QJsonObject linked = shop;
    linked.insert(text("imprint"), text("https://shop.example/imprint?a=1&b=2"));
    QCOMPARE(publish(linked).err, QString());
    QVERIFY(page("shop-fr.html")
                .contains(text("<a href=\"https://shop.example/imprint?a=1&amp;b=2\">Mentions "
                               "légales</a>")));

    writeStatic("legal notice.html", "<p>Zoë</p>");
    linked.insert(text("imprint"), text("static/legal notice.html"));
    QCOMPARE(publish(linked).err, QString());
    QVERIFY(page("shop-fr.html").contains(text("<a href=\"static/legal%20notice.html\">")));
}

void tst_ShopPublisherPages::orders_data()
{
    const auto row = columns<QString, QString>("order", "href");
    row("mail", "zoe@shop.example", "mailto:zoe@shop.example?subject=Bol%20bleu");
    row("address", "https://shop.example/order", "https://shop.example/order");
    row("address with the product", "https://shop.example/?what={name}&id={id}",
        "https://shop.example/?what=Bol%20bleu&amp;id=product_blue_bowl");
}

void tst_ShopPublisherPages::orders()
{
    QFETCH(QString, order);
    QFETCH(QString, href);
    QCOMPARE(publish(withProduct(0, "order", order)).err, QString());
    const QString link = text("<a class=\"product-order\" href=\"%1\">Commander<span "
                              "class=\"unseen\"> Bol bleu</span></a>")
                             .arg(href);
    QVERIFY(page("shop-fr.html").contains(link));
    QCOMPARE(page("shop-fr.html").count(text("class=\"product-order\"")), 1);
    QCOMPARE(publish(with("order", order)).err, QString());
    QVERIFY(page("shop-fr.html").contains(link));
    QCOMPARE(page("shop-fr.html").count(text("class=\"product-order\"")), 2);
}

void tst_ShopPublisherPages::ratesOfTheOwner()
{
    const QJsonObject rates{{text("date"), text("2026-02-01")}, {text("0"), 21}, {text("4"), 12.5}};
    QJsonObject shop = withProduct(1, "taxCategory", 4); // unknown in France
    shop.insert(text("vatRates"), rates);
    QCOMPARE(publish(shop).err, QString());
    const QString html = page("shop-en.html");
    QVERIFY(html.contains(text("€29.65</bdi> <small>"))); // 24.50 and 21 %: 29.645
    QVERIFY(html.contains(text("(12.5\u00a0%)")));
    QVERIFY(html.contains(text("<p>VAT rates of 1 February 2026.</p>")));
    QVERIFY(siteFile(text("config/config.php"))
                .contains("const SHOP_VAT_RATES=[\n0=>21,1=>5.5,2=>10,3=>2.1,4=>12.5\n];"));
}

void tst_ShopPublisherPages::looks()
{
    if (chromium().isEmpty())
        QSKIP("Chromium is not installed");
    QCOMPARE(publish(fullShop()).err, QString());
    const QString html = page("shop-en.html");
    QVERIFY(html.contains(text("<link rel=\"icon\" href=\"static/icon.png\">")));
    QVERIFY(html.contains(text("<img class=\"shop-logo\" src=\"static/logo.png\" alt=\"\" "
                               "width=\"120\" height=\"60\">")));
    const QJsonObject seen = askBrowser(
        mSite + text("/shop-en.html"),
        "{button: getComputedStyle(document.querySelector('.product-order')).backgroundColor,"
        " logo: document.querySelector('.shop-logo').naturalWidth}",
        800);
    QCOMPARE(seen.value(text("button")).toString(), text("rgb(42, 111, 151)")); // #2a6f97
    QCOMPARE(seen.value(text("logo")).toInt(), 120);
}

void tst_ShopPublisherPages::fontOfTheOwner()
{
    writeStatic("fonts/My Font.woff2", "x");
    QJsonObject shop = with("font", text("My \"own\"\nfont"));
    shop.insert(text("fontFiles"), QJsonObject{{text("700"), text("static/fonts/My Font.woff2")}});
    QCOMPARE(publish(shop).err, QString());
    const QString html = page("shop-en.html");
    QVERIFY(html.contains(text("font-family: \"My \\\"own\\\" font\"; font-weight: 700;")));
    QVERIFY(html.contains(text("src: url(\"static/fonts/My%20Font.woff2\");")));
    QVERIFY(html.contains(text("font-family: \"My \\\"own\\\" font\", system-ui")));
    // Without a font, that of the system.
    QCOMPARE(publish(with("font", QJsonValue::Undefined)).err, QString());
    QVERIFY(page("shop-en.html").contains(text("font-family: system-ui, ")));
}

void tst_ShopPublisherPages::searchEngines()
{
    QCOMPARE(publish(fullShop()).err, QString());
    const QString html = page("shop-fr.html");
    for (const char* line :
         {"<link rel=\"canonical\" href=\"https://shop.example/zoe/shop-fr.html\">",
          "<link rel=\"alternate\" hreflang=\"x-default\" href=\"https://shop.example/zoe/\">",
          "<link rel=\"alternate\" hreflang=\"en\" "
          "href=\"https://shop.example/zoe/shop-en.html\">",
          "<meta property=\"og:url\" content=\"https://shop.example/zoe/shop-fr.html\">",
          "<meta property=\"og:image\" content=\"https://shop.example/zoe/images/bowl.jpg\">",
          "<meta property=\"og:title\" content=\"Chez Zoë\">",
          "<meta property=\"og:description\" content=\"Beau &amp; bon\">",
          "<meta property=\"og:locale\" content=\"fr_FR\">",
          "<meta name=\"description\" content=\"Beau &amp; bon\">"})
        QVERIFY2(html.contains(text(line)), line);
    // The front page is the page of the first language under another name.
    QVERIFY(page("index.html")
                .contains(text("<link rel=\"canonical\" "
                               "href=\"https://shop.example/zoe/shop-en.html\">")));

    const QJsonArray data = dataOf(html.toUtf8());
    QCOMPARE(data.size(), 2);
    QCOMPARE(data.at(0).toObject(),
             QJsonObject({{text("@context"), text("https://schema.org")},
                          {text("@type"), text("Product")},
                          {text("name"), text("Bol bleu")},
                          {text("description"), text("Une belle chose.")},
                          {text("image"),
                           QJsonArray{text("https://shop.example/zoe/images/bowl.jpg"),
                                      text("https://shop.example/zoe/images/other.jpg")}},
                          {text("offers"),
                           QJsonObject{{text("@type"), text("Offer")},
                                       {text("price"), text("29.40")},
                                       {text("priceCurrency"), text("EUR")},
                                       {text("url"),
                                        text("https://shop.example/zoe/shop-fr.html"
                                             "#product_blue_bowl")}}}}));

    QXmlStreamReader xml(siteFile(text("sitemap.xml")));
    QStringList addresses;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == text("loc"))
            addresses.append(xml.readElementText());
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(addresses,
             QStringList({text("https://shop.example/zoe/shop-en.html"),
                          text("https://shop.example/zoe/shop-fr.html")}));
}

void tst_ShopPublisherPages::withoutAnAddress()
{
    // A text that tries to end the element with the data.
    const QString name = text("</script><script>alert(1)</script>");
    QCOMPARE(publish(withProduct(0, "name", name)).err, QString());
    const QByteArray html = siteFile(text("shop-en.html"));
    QVERIFY(!html.contains("rel=\"canonical\""));
    QVERIFY(!html.contains("og:image"));
    QVERIFY(!html.contains("https://shop"));
    QVERIFY(!QFileInfo::exists(mSite + text("/sitemap.xml")));
    QCOMPARE(html.count("alert(1)"),
             html.count("&lt;/script&gt;&lt;script&gt;alert(1)")
                 + html.count("\\u003c/script\\u003e\\u003cscript\\u003ealert(1)"));
    const QJsonObject first = dataOf(html).at(0).toObject();
    QCOMPARE(first.value(text("name")).toString(), name);
    QCOMPARE(first.value(text("image")).toArray(), QJsonArray{text("images/bowl.jpg")});
}

void tst_ShopPublisherPages::manyProducts()
{
    QJsonObject shop = with("url", text("https://shop.example/"));
    QJsonArray products;
    for (int i = 0; i < 201; ++i)
        products.append(product("Cup", "Tasse", 1, 0, "bowl.jpg"));
    shop.insert(text("products"), products);
    QCOMPARE(publish(shop).err, QString());
    const char* const pages[] = {"shop-fr.html", "shop-fr-2.html", "shop-fr-3.html"};
    const int counts[] = {100, 100, 1};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(page(pages[i]).count(text("<li class=\"product-card\"")), counts[i]);
    const QString second = page("shop-fr-2.html");
    QVERIFY(second.contains(text("<title>Chez Zoë – Page 2 sur 3</title>")));
    QVERIFY(second.contains(text("<a href=\"shop-fr.html\" rel=\"prev\">Page précédente</a>\n"
                                 "<span>Page 2 sur 3</span>\n"
                                 "<a href=\"shop-fr-3.html\" rel=\"next\">Page suivante</a>")));
    QVERIFY(second.contains(text("hreflang=\"en\" href=\"https://shop.example/shop-en-2.html\"")));
    QVERIFY(!page("shop-fr.html").contains(text("rel=\"prev\"")));
    QVERIFY(!page("shop-fr-3.html").contains(text("rel=\"next\"")));
    QCOMPARE(siteFile(text("sitemap.xml")).count("<loc>"), 6);

    // Pages that are no longer needed are removed.
    QCOMPARE(publish(goodShop()).err, QString());
    QVERIFY(!QFileInfo::exists(mSite + text("/shop-fr-2.html")));
    QVERIFY(!QFileInfo::exists(mSite + text("/sitemap.xml")));
    QVERIFY(!page("shop-fr.html").contains(text("class=\"pager\"")));
}

void tst_ShopPublisherPages::manyPhotographs()
{
    SKIP_ON_WINDOWS("tests make no symbolic links there");
    for (int i = 0; i < 400; ++i)
        QVERIFY(QFile::link(photo("other.jpg"), photo(text("many/%1.jpg").arg(1000 + i)))
                || (QDir(mProject).mkpath(text("photos/many"))
                    && QFile::link(photo("other.jpg"), photo(text("many/%1.jpg").arg(1000 + i)))));
    QCOMPARE(publish().err, QString());
    const char* const pages[] = {"index.html", "photographs-2.html", "photographs-3.html"};
    const int counts[] = {200, 200, 3};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(page(pages[i]).count(text("<figure>")), counts[i]);
        QVERIFY(page(pages[i]).contains(text("Page %1 of 3").arg(i + 1)));
        QVERIFY(page(pages[i]).contains(text("<p>403 photographs</p>")));
    }
    QVERIFY(page("photographs-2.html").contains(text("<a href=\"index.html\" rel=\"prev\">")));
    QVERIFY(page("photographs-3.html").contains(text("<h2><bdi>many</bdi></h2>")));
}

void tst_ShopPublisherPages::shopThatWent()
{
    QCOMPARE(publish(goodShop()).err, QString());
    // A language that the shop no longer has.
    QCOMPARE(publish(with("languages", QJsonArray{text("fr")})).err, QString());
    QVERIFY(!QFileInfo::exists(mSite + text("/shop-en.html")));
    QVERIFY(page("index.html").startsWith(text("<!DOCTYPE html>\n<html lang=\"fr\">")));
    QVERIFY(!page("index.html").contains(text("class=\"shop-languages\"")));
    // No shop any more: the site consists of the photographs.
    QVERIFY(QFile::remove(mProject + text("/shop.json")));
    QCOMPARE(publish().err, QString());
    QCOMPARE(filesIn(mSite),
             QStringList({text("images/bowl.jpg"), text("images/fruit/pear.jpg"),
                          text("images/other.jpg"), text("index.html"), text("thumbs/bowl.jpg"),
                          text("thumbs/fruit/pear.jpg"), text("thumbs/other.jpg")}));
    QVERIFY(page("index.html").contains(text("<p>3 photographs</p>")));
}

void tst_ShopPublisherPages::wrong_data()
{
    const auto table = columns<QJsonObject, QString>("shop", "message");
    const auto row = [&](const char* name, const QJsonObject& shop, const char* message) {
        table(name, shop, text("shop.json, ") + text(message));
    };
    row("address of another kind", with("url", text("javascript:alert(1)")),
        "url: \"javascript:alert(1)\" is no address of the web, such as "
        "\"https://shop.example/\"");
    row("address with a query", with("url", text("https://shop.example/?a")),
        "url: holds \"?\" or \"#\"");
    row("address with a name", with("url", text("https://me:secret@shop.example/")),
        "url: \"https://me:secret@shop.example/\" is no address of the web, such as "
        "\"https://shop.example/\"");
    row("order by a script", withProduct(0, "order", text("javascript:alert(1)")),
        "product 1 (Blue bowl), order: \"javascript:alert(1)\" is no address of e-mail or of the "
        "web");
    row("order with more than an address", with("order", text("a@shop.example?bcc=b@c.de")),
        "order: \"a@shop.example?bcc=b@c.de\" is no address of e-mail or of the web");
    row("imprint that is not there", with("imprint", text("static/imprint.html")),
        "imprint: there is no file \"static/imprint.html\" below static/");
    row("logo outside of static", with("logo", text("photos/bowl.jpg")),
        "logo: there is no file \"photos/bowl.jpg\" below static/");
    row("logo outside of the project", with("logo", text("static/../shop.json")),
        "logo: there is no file \"static/../shop.json\" below static/");
    row("colour", with("accent", text("red; } body { display: none")),
        "accent: \"red; } body { display: none\" is no opaque colour of CSS, such as \"#9c4a27\"");
    row("transparent colour", with("accent", text("rgba(1,2,3,0.5)")),
        "accent: \"rgba(1,2,3,0.5)\" is no opaque colour of CSS, such as \"#9c4a27\"");
    row("crop by a word", with("crop", text("yes")), "crop: is neither true nor false");
    row("contact by a word", with("contact", text("me")), "contact: is no object");
    row("no mail", with("contact", QJsonObject{{text("email"), text("me")}}),
        "email: \"me\" is no address of e-mail");
    row("no photographs", withProduct(0, "photos", QJsonArray()),
        "product 1 (Blue bowl), photos: is no list of photographs");
    row("a photograph that is missing",
        withProduct(0, "photos", QJsonArray{text("bowl.jpg"), text("gone.jpg")}),
        "product 1 (Blue bowl), photos: there is no photograph \"gone.jpg\"");
    row("rates without a date", with("vatRates", QJsonObject{{text("0"), 20}}),
        "vatRates: has no \"date\" of the rates, such as \"2026-01-01\"");
    row("rate of another category",
        with("vatRates", QJsonObject{{text("date"), text("2026-01-01")}, {text("5"), 20}}),
        "vatRates: \"5\" is no tax category: a number from 0 to 4");
    row("rate above all",
        with("vatRates", QJsonObject{{text("date"), text("2026-01-01")}, {text("0"), 120}}),
        "vatRates: the rate of \"0\" is no number from 0 to 100");
    row("weight of a font", with("fontFiles", QJsonObject{{text("bold"), text("static/a")}}),
        "fontFiles: \"bold\" is no weight of a font, such as \"400\"");
    row("font that is not there", with("fontFiles", QJsonObject{{text("400"), text("static/a")}}),
        "fontFiles: there is no file \"static/a\" below static/");
}

void tst_ShopPublisherPages::wrong()
{
    QFETCH(QJsonObject, shop);
    QFETCH(QString, message);
    QVERIFY(QDir(mProject).mkpath(text("static")));
    const Outcome outcome = publish(shop);
    QCOMPARE(outcome.exitCode, someFailed);
    QCOMPARE(outcome.err, text("1 failure:\n  %1\n").arg(message));
    QVERIFY(!QFileInfo::exists(mSite + text("/shop-en.html")));
}

void tst_ShopPublisherPages::schema()
{
    // Every valid shop passes; of the invalid ones, those that a schema can detect fail.
    if (runScript(text("python3"), "import jsonschema").exitCode != 0)
        QSKIP("python3-jsonschema is not installed");
    const QJsonArray good{
        goodShop(), fullShop(),
        QJsonDocument::fromJson(readFile(text(SAMPLE_SHOP_DIR "/shop.json"))).object()};
    const QJsonArray bad{with("name", QJsonValue::Undefined),
                         with("products", QJsonArray()),
                         with("languages", QJsonArray{text("../en")}),
                         withProduct(0, "netPrice", text("1")),
                         withProduct(0, "taxCategory", 7),
                         withProduct(0, "photo", QJsonValue::Undefined),
                         with("url", text("javascript:alert(1)")),
                         with("crop", text("yes")),
                         with("logo", text("photos/bowl.jpg")),
                         with("vatRates", QJsonObject{{text("0"), 20}}),
                         withProduct(0, "order", text("javascript:alert(1)"))};
    const QByteArray script = "import json, jsonschema\n"
                              "schema = json.load(open("
        + json({{text("f"), fileOfExample("shop.schema.json")}}).replace('\n', ' ')
        + "['f']))\n"
          "jsonschema.Draft7Validator.check_schema(schema)\n"
          "judge = jsonschema.Draft7Validator(schema)\n"
          "shops = json.loads(r'''"
        + QJsonDocument(QJsonObject{{text("good"), good}, {text("bad"), bad}})
              .toJson(QJsonDocument::Compact)
        + "''')\n"
          "for shop in shops['good']:\n"
          "    for error in judge.iter_errors(shop):\n"
          "        print('refused', error.message)\n"
          "for number, shop in enumerate(shops['bad']):\n"
          "    if judge.is_valid(shop):\n"
          "        print('accepted', number)\n"
          "print('done')\n";
    const ScriptResult result = runScript(text("python3"), script);
    QCOMPARE(result.errors, QByteArray());
    QCOMPARE(result.output, QByteArray("done\n"));
}

void tst_ShopPublisherPages::budget()
{
    SKIP_ON_WINDOWS("Qt is made there without its plugins for SVG, TIFF and WebP");
    const Outcome outcome = run({text(SAMPLE_SHOP_DIR), mSite}, mHome);
    QCOMPARE(outcome.err, QString());
    for (const char* name : {"index.html", "shop-en.html", "shop-fr.html", "photographs.html"}) {
        const QByteArray html = siteFile(text(name));
        QVERIFY(!html.isEmpty());
        QVERIFY2(html.size() < 150000, name);
        // Only pictures are loaded, none of them from another site.
        QVERIFY2(!html.contains("<script src") && !html.contains("stylesheet"), name);
        QVERIFY2(!QRegularExpression(text("(src|srcset|url)=?[\"(]+https?:"))
                      .match(QString::fromUtf8(html))
                      .hasMatch(),
                 name);
    }
}

void tst_ShopPublisherPages::focusIsSeen()
{
    if (chromium().isEmpty())
        QSKIP("Chromium is not installed");
    QCOMPARE(publish(fullShop()).err, QString());
    // The outline of each link is within the visible part of its card and of the page.
    const QJsonObject seen = askBrowser(mSite + text("/shop-en.html"), R"js({
      hidden: Array.from(document.links).filter(link => {
        link.focus({focusVisible: true});
        const style = getComputedStyle(link);
        const reach = parseFloat(style.outlineWidth) + parseFloat(style.outlineOffset);
        const clipped = link.parentElement.closest('.product-card')
            && getComputedStyle(link.closest('.product-card')).overflow != 'visible' && reach > 0;
        return style.outlineStyle != 'solid' || parseFloat(style.outlineWidth) < 2 || clipped;
      }).map(link => link.outerHTML.slice(0, 80)),
      links: document.links.length
    })js",
                                        800);
    QVERIFY(seen.value(text("links")).toInt() > 8);
    QCOMPARE(seen.value(text("hidden")).toArray(), QJsonArray());
}

void tst_ShopPublisherPages::checkersFindNothing_data()
{
    const auto row = columns<QString>("page");
    for (const char* name : {"index.html", "shop-fr.html", "photographs.html"})
        row(name, text(name));
}

void tst_ShopPublisherPages::checkersFindNothing()
{
    QFETCH(QString, page);
    const QString validator = webChecker("/html-validate/bin/html-validate.mjs");
    const QString axe = webChecker("/axe-core/axe.min.js");
    if (validator.isEmpty() || axe.isEmpty() || chromium().isEmpty())
        QSKIP("html-validate, axe-core or Chromium is not installed (scripts/test installs them "
              "where there is npm)");
    QCOMPARE(publish(fullShop()).err, QString());
    const QString file = mSite + QLatin1Char('/') + page;

    QProcess process;
    process.setWorkingDirectory(mSite);
    process.start(text("node"),
                  {validator, text("--preset"), text("recommended"), text("--formatter"),
                   text("text"), file});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.readAllStandardOutput() + process.readAllStandardError(), QByteArray());
    QCOMPARE(process.exitCode(), 0);

    for (const char* scheme : {"0", "1"}) { // dark, light
        const QJsonObject seen = askBrowser(
            file,
            "axe.run().then(result => ({passes: result.passes.length,"
            " found: result.violations.map(v => v.id + ': ' + v.nodes[0].html)}))",
            1280, readFile(axe), {text("--blink-settings=preferredColorScheme=") + text(scheme)});
        QVERIFY(seen.value(text("passes")).toInt() > 10);
        QCOMPARE(seen.value(text("found")).toArray(), QJsonArray());
    }
}

QTEST_MAIN(tst_ShopPublisherPages)
#include "tst_ShopPublisherPages.moc"
