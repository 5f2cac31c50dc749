// Expenses, stock items and product sales, over HTTP.
#include "ServiceFixture.h"

#include <QJsonArray>
#include <QTest>

// Slots run in declaration order on one fixture. salesMoveStock starts from the item that
// inventory() left with a quantity of 5.
class TestExpensesInventory : public QObject
{
    Q_OBJECT
    ServiceFixture f;

    QJsonArray list(const QString& endpoint, const HttpClient::Params& params)
    {
        // A missing "data" value gives an empty array, so a 404 answer lists as size 0.
        return f.http().get(endpoint, params).json.value("data").toArray();
    }
    HttpClient::Answer sell(const QString& itemId, const QString& quantity, const QString& gymId)
    {
        // The profit is 50 per piece (150 minus 100) and the bill is 150 per piece. For example,
        // quantity "3" gives a profit of 150 and a bill of 450, the values salesMoveStock checks.
        // A non-numeric quantity turns into 0.
        const int q = quantity.toInt();
        return f.http().get("addProductSale",
                            {{"inventoryId", itemId},
                             {"name", "Shake & Bake"},
                             {"purchase_price", "100"},
                             {"selling_price", "150"},
                             {"profit", QString::number(50 * q)},
                             {"quantity", quantity},
                             {"total_bill", QString::number(150 * q)},
                             {"month", "February"},
                             {"year", "2026"},
                             {"date", "03 Feb, 2026"},
                             {"admin_name", "Desk"},
                             {"gymId", gymId}});
    }

private slots:
    void initTestCase() { QVERIFY(f.setUp()); }

    void expenses()
    {
        // The name mixes semicolons, dashes, both kinds of quote, '&', '=' and '%'. It must come
        // back unchanged, so it is stored as plain text and passes through the query encoding.
        const QString name = QStringLiteral("Rent; -- 'March' & \"water\" = 100%");
        // The month is spelled "Febuary" as the desk sends it, and it is listed back in that
        // spelling.
        const auto added = f.http().get("addExpence",
                                        {{"name", name},
                                         {"amount", "1200"},
                                         {"month", "Febuary"},
                                         {"year", "2026"},
                                         {"date", "03 Feb, 2026"},
                                         {"gymId", f.gymA()}});
        QCOMPARE(added.status, 200);
        QCOMPARE(added.message(), QString("Expence Successfully added"));
        f.http().get("addExpence",
                     {{"name", "Water"},
                      {"amount", "350"},
                      {"month", "Febuary"},
                      {"year", "2026"},
                      {"date", "04 Feb, 2026"},
                      {"gymId", f.gymA()}});
        const auto listed = f.http().get("getExpences", {{"month", "Febuary"}, {"year", "2026"}, {"gymId", f.gymA()}});
        QCOMPARE(listed.message(), QString("DATA FETCHED SUCCESSFULLY"));
        const QJsonArray rows = listed.json.value("data").toArray();
        // Two expenses were added to gym A for that month.
        QCOMPARE(rows.size(), 2);
        // The first-added row, the rent, is expected first.
        const QJsonObject first = rows.first().toObject();
        QCOMPARE(first.value("name").toString(), name);
        QCOMPARE(first.value("month").toString(), QString("Febuary"));
        // The amount comes back as the string "1200", not as a number.
        QCOMPARE(first.value("amount").toString(), QString("1200"));
        QCOMPARE(first.value("date").toString(), QString("03 Feb, 2026"));
        QCOMPARE(ServiceFixture::nonStringKeys(first), QStringList());
        // Gym B has no expenses, and an empty list answers 404, as does a month with none.
        QCOMPARE(f.http().get("getExpences", {{"month", "Febuary"}, {"year", "2026"}, {"gymId", f.gymB()}}).status,
                 404);
        QCOMPARE(f.http().get("getExpences", {{"month", "March"}, {"year", "2026"}, {"gymId", f.gymA()}}).status, 404);

        // Deleting gym A's expense while naming gym B gives 404 and removes nothing. The count of
        // 1 afterwards shows that only the gym A delete took effect.
        QCOMPARE(f.http().get("deleteExpence", {{"id", first.value("id").toString()}, {"gymId", f.gymB()}}).status,
                 404);
        const auto deleted = f.http().get("deleteExpence", {{"id", first.value("id").toString()}, {"gymId", f.gymA()}});
        QCOMPARE(deleted.message(), QString("DATA DELTED SUCCESSFULLY"));
        QCOMPARE(list("getExpences", {{"month", "Febuary"}, {"year", "2026"}, {"gymId", f.gymA()}}).size(), 1);
        // A fractional amount such as 12.5 is refused with 400.
        QCOMPARE(f.http()
                     .get("addExpence",
                          {{"name", "x"},
                           {"amount", "12.5"},
                           {"month", "Febuary"},
                           {"year", "2026"},
                           {"date", "04 Feb, 2026"},
                           {"gymId", f.gymA()}})
                     .status,
                 400);
    }

    void inventory()
    {
        // The gym starts with no stock, and an empty inventory answers 404.
        QCOMPARE(f.http().get("getInventory", {{"gymId", f.gymA()}}).status, 404);
        // A quantity of "007" is stored and read back as "7".
        const auto added = f.http().get("addInventoryItem",
                                        {{"gymId", f.gymA()},
                                         {"name", "Shake & Bake"},
                                         {"purchase_price", "100"},
                                         {"selling_price", "150"},
                                         {"quantity", "007"},
                                         {"added_date", "01 Feb, 2026"}});
        QCOMPARE(added.message(), QString("Inventory item added successfully"));
        const auto listed = f.http().get("getInventory", {{"gymId", f.gymA()}});
        QCOMPARE(listed.json.value("status").toInt(), 200);
        // The status is a JSON number, while the row fields are strings.
        QVERIFY(listed.json.value("status").isDouble());
        QCOMPARE(listed.message(), QString("DATA FETCHED SUCCESSFULLY"));
        const QJsonObject item = listed.json.value("data").toArray().first().toObject();
        QCOMPARE(item.value("name").toString(), QString("Shake & Bake"));
        QCOMPARE(item.value("quantity").toString(), QString("7"));
        QCOMPARE(ServiceFixture::nonStringKeys(item), QStringList());
        const QString id = item.value("id").toString();

        // Setting the quantity to 5 gives salesMoveStock its starting stock.
        const auto updated = f.http().get("updateInventory",
                                          {{"id", id},
                                           {"gymId", f.gymA()},
                                           {"name", "Shake & Bake"},
                                           {"purchase_price", "100"},
                                           {"selling_price", "150"},
                                           {"quantity", "5"},
                                           {"added_date", "01 Feb, 2026"}});
        QCOMPARE(updated.message(), QString("Inventory item updated successfully"));
        // Gym B cannot overwrite gym A's item. The quantity stays 5, as the sales later show.
        QCOMPARE(f.http()
                     .get("updateInventory",
                          {{"id", id},
                           {"gymId", f.gymB()},
                           {"name", "Stolen"},
                           {"purchase_price", "1"},
                           {"selling_price", "2"},
                           {"quantity", "0"},
                           {"added_date", "01 Feb, 2026"}})
                     .status,
                 404);
        // A negative purchase price is refused with 400.
        QCOMPARE(f.http()
                     .get("addInventoryItem",
                          {{"gymId", f.gymA()},
                           {"name", "Bad"},
                           {"purchase_price", "-3"},
                           {"selling_price", "150"},
                           {"quantity", "1"},
                           {"added_date", "01 Feb, 2026"}})
                     .status,
                 400);
        QCOMPARE(f.http().get("getInventory", {{"gymId", f.gymB()}}).status, 404);
    }

    void salesMoveStock()
    {
        const QJsonObject item = list("getInventory", {{"gymId", f.gymA()}}).first().toObject();
        const QString id = item.value("id").toString();

        // Selling 3 of the 5 pieces leaves 2.
        const auto sold = sell(id, "3", f.gymA());
        QCOMPARE(sold.message(), QString("Sale Successfully Added"));
        QVERIFY(sold.json.value("saleId").isString());
        QCOMPARE(list("getInventory", {{"gymId", f.gymA()}}).first().toObject().value("quantity").toString(),
                 QString("2"));
        // More than the stock is refused with a message the desk shows.
        const auto refused = sell(id, "3", f.gymA());
        // Selling more than the stock still answers HTTP 200, but with a non-empty message other
        // than success. The stock stays 2.
        QCOMPARE(refused.status, 200);
        QVERIFY(refused.message() != "Sale Successfully Added");
        QVERIFY(!refused.message().isEmpty());
        // Gym B cannot sell gym A's item.
        QCOMPARE(sell(id, "1", f.gymB()).status, 404);
        // Selling the last 2 pieces brings the stock to 0.
        const auto last = sell(id, "2", f.gymA());
        QCOMPARE(last.message(), QString("Sale Successfully Added"));
        QCOMPARE(list("getInventory", {{"gymId", f.gymA()}}).first().toObject().value("quantity").toString(),
                 QString("0"));
        const QJsonArray notes = list("getNotifications", {{"gymId", f.gymA()}});
        // Reaching zero stock adds an "Out of Stock" notification, expected last in the list.
        QCOMPARE(notes.last().toObject().value("title").toString(), QString("Out of Stock"));

        // February's sales are found whichever spelling the screen sends.
        for (const char* month : {"February", "Febuary"}) {
            const auto listed
                = f.http().get("getSalesByMonth", {{"month", month}, {"year", "2026"}, {"gymId", f.gymA()}});
            QCOMPARE(listed.json.value("status").toInt(), 200);
            // Both spellings return both sales, although they were recorded as "February".
            QCOMPARE(listed.json.value("data").toArray().size(), 2);
        }
        // The first sale is the 3-piece one: a bill of 150×3 = 450 and a profit of 50×3 = 150.
        const QJsonObject sale = list("getSalesByMonth", {{"month", "February"}, {"year", "2026"}, {"gymId", f.gymA()}})
                                     .first()
                                     .toObject();
        QCOMPARE(sale.value("total_bill").toString(), QString("450"));
        QCOMPARE(sale.value("profit").toString(), QString("150"));
        // subscriber_id carries the gym's id.
        QCOMPARE(sale.value("subscriber_id").toString(), f.gymA());
        QCOMPARE(sale.value("month").toString(), QString("February"));
        QCOMPARE(ServiceFixture::nonStringKeys(sale), QStringList());
        QCOMPARE(f.http().get("getSalesByMonth", {{"month", "February"}, {"year", "2026"}, {"gymId", f.gymB()}}).status,
                 404);

        // Deleting a sale puts its pieces back.
        QCOMPARE(f.http().get("deleteSale", {{"id", sale.value("id").toString()}, {"gymId", f.gymB()}}).status, 404);
        // Deleting the 3-piece sale returns its pieces, so the stock goes from 0 + 3 to 3 and one
        // sale is left.
        const auto deleted = f.http().get("deleteSale", {{"id", sale.value("id").toString()}, {"gymId", f.gymA()}});
        QCOMPARE(deleted.message(), QString("SALE DELETED SUCCESSFULLY"));
        QCOMPARE(list("getInventory", {{"gymId", f.gymA()}}).first().toObject().value("quantity").toString(),
                 QString("3"));
        QCOMPARE(list("getSalesByMonth", {{"month", "February"}, {"year", "2026"}, {"gymId", f.gymA()}}).size(), 1);

        const auto removed = f.http().get("deleteInventory", {{"id", id}, {"gymId", f.gymA()}});
        QCOMPARE(removed.message(), QString("Inventory item deleted"));
        // A second delete of the same item finds nothing.
        QCOMPARE(f.http().get("deleteInventory", {{"id", id}, {"gymId", f.gymA()}}).status, 404);
    }
};

QTEST_GUILESS_MAIN(TestExpensesInventory)
#include "tst_expenses_inventory.moc"
