// The tray menu and the dialog templates are hand-written JSON. Each must parse, use only the
// keys the platform layer reads (a misspelt key would be dropped without a word), and keep the
// rules a menu and a dialog of the game follow; the menu's texts are what the player reads.

#include "platform/resources.h"
#include "res/resource.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject Table(ResourceKind kind, int id) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(LoadResourceBytes(kind, id), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_TRUE(document.isObject());
    return document.object();
}

// The keys of `object` that are not in `known`.
std::vector<std::string> UnknownKeys(const QJsonObject& object,
                                     const std::set<std::string>& known) {
    std::vector<std::string> unknown;
    for (const QString& key : object.keys())
        if (!known.contains(key.toStdString()))
            unknown.push_back(key.toStdString());
    return unknown;
}

QJsonArray TrayItems() {
    const QJsonObject menu = Table(ResourceKind::Menu, IDR_TRAYMENU);
    EXPECT_EQ(UnknownKeys(menu, {"id", "popups"}), std::vector<std::string>{});
    EXPECT_EQ(menu.value("id").toInt(), IDR_TRAYMENU);
    const QJsonArray popups = menu.value("popups").toArray();
    EXPECT_EQ(popups.size(), 1) << "the icon opens the first popup only";
    const QJsonObject popup = popups.first().toObject();
    EXPECT_EQ(UnknownKeys(popup, {"text", "items"}), std::vector<std::string>{});
    return popup.value("items").toArray();
}

TEST(TrayMenuTable, ReadsAsThePlayerKnowsIt) {
    std::vector<std::string> texts;
    for (const QJsonValue& item : TrayItems())
        texts.push_back(item.toObject().value("separator").toBool()
                            ? "-"
                            : item.toObject().value("text").toString().toStdString());
    EXPECT_EQ(texts, (std::vector<std::string>{"显示窗体(&S)", "隐藏窗体(H)", "关于 . .(&A)", "-",
                                               "退出(&Q)"}));
}

// Every command has an id of its own, the first item is the default (the double click's
// command, drawn in bold) and no other is, and no two items share a mnemonic.
TEST(TrayMenuTable, CommandsAreDistinctAndTheFirstIsTheDefault) {
    const QJsonArray items = TrayItems();
    ASSERT_FALSE(items.isEmpty());
    std::set<int> ids;
    std::set<QChar> mnemonics;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonObject item = items[i].toObject();
        SCOPED_TRACE(i);
        if (item.value("separator").toBool()) {
            EXPECT_EQ(UnknownKeys(item, {"separator"}), std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(UnknownKeys(item, {"id", "text", "default"}), std::vector<std::string>{});
        const int id = item.value("id").toInt();
        EXPECT_GT(id, 0);
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " twice";
        EXPECT_EQ(item.value("default").toBool(), i == 0);
        const QString text = item.value("text").toString();
        EXPECT_FALSE(text.isEmpty());
        const qsizetype amp = text.indexOf('&');
        if (amp >= 0) {
            ASSERT_LT(amp + 1, text.size());
            EXPECT_TRUE(mnemonics.insert(text[amp + 1].toUpper()).second) << text.toStdString();
        }
    }
}

// Both dialogs are modal game boxes with a close button, captioned with the game's name; the
// game paints their faces, so they hold no controls, and their client size is given in pixels.
TEST(DialogTables, AreModalGameBoxesOfAGivenClientSize) {
    const QJsonArray modalStyle = {"WS_POPUP",      "WS_CAPTION", "WS_SYSMENU",
                                   "DS_MODALFRAME", "DS_SETFONT", "DS_FIXEDSYS"};
    for (const int id : {IDD_SORT, IDD_ABOUT}) {
        SCOPED_TRACE(id);
        const QJsonObject dialog = Table(ResourceKind::Dialog, id);
        EXPECT_EQ(
            UnknownKeys(dialog, {"id", "caption", "style", "exStyle", "helpId", "x", "y", "cx",
                                 "cy", "font", "clientWidth", "clientHeight", "controls"}),
            std::vector<std::string>{});
        EXPECT_EQ(dialog.value("id").toInt(), id);
        EXPECT_EQ(dialog.value("caption").toString(), "Vellora");
        EXPECT_EQ(dialog.value("style").toArray(), modalStyle);
        EXPECT_EQ(dialog.value("exStyle").toInt(-1), 0);
        EXPECT_TRUE(dialog.value("controls").toArray().isEmpty());
        EXPECT_GT(dialog.value("clientWidth").toInt(), 0);
        EXPECT_GT(dialog.value("clientHeight").toInt(), 0);
    }
}

} // namespace
