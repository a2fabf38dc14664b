// The tray menu and the dialog templates are hand-written JSON; each must parse and carry
// exactly the entries the platform layer reads.

#include "platform/resources.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace {

// Names one resource and the JSON it must equal; a change to a stored table has to be repeated in
// its case below.
struct TableCase {
    ResourceKind kind;
    int id;
    const char* json;
};

const TableCase kTables[] = {
    {ResourceKind::Menu, IDR_TRAYMENU,
     R"json({"id":143,"popups":[{"text":"托盘","items":[
        {"id":32776,"text":"显示窗体(&S)","default":true},{"id":32777,"text":"隐藏窗体(H)"},
        {"id":32778,"text":"关于 . .(&A)"},{"separator":true},{"id":32779,"text":"退出(&Q)"}]}]})json"},
    {ResourceKind::Dialog, IDD_SORT,
     R"json({"id":138,"caption":"Vellora","style":["WS_POPUP","WS_CAPTION","WS_SYSMENU",
        "DS_MODALFRAME","DS_SETFONT","DS_FIXEDSYS"],"exStyle":0,"helpId":0,"x":0,"y":0,
        "cx":161,"cy":174,"font":{"face":"MS Shell Dlg","points":8,"weight":400,
        "italic":false,"charset":1},"clientWidth":241,"clientHeight":285,"controls":[]})json"},
    {ResourceKind::Dialog, IDD_ABOUT,
     R"json({"id":139,"caption":"Vellora","style":["WS_POPUP","WS_CAPTION","WS_SYSMENU",
        "DS_MODALFRAME","DS_SETFONT","DS_FIXEDSYS"],"exStyle":0,"helpId":0,"x":0,"y":0,
        "cx":339,"cy":255,"font":{"face":"MS Shell Dlg","points":8,"weight":400,
        "italic":false,"charset":1},"clientWidth":510,"clientHeight":421,"controls":[]})json"},
};

TEST(ResourceTables, ParseToExactlyTheExpectedEntries) {
    for (const TableCase& c : kTables) {
        // The resource id is the only thing that tells the cases apart when a check inside the
        // loop fails.
        SCOPED_TRACE(c.id);
        QJsonParseError error;
        const QJsonDocument stored =
            QJsonDocument::fromJson(LoadResourceBytes(c.kind, c.id), &error);
        // An ASSERT ends the whole test, so after a table that does not parse the later ones are
        // not compared in that run.
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        const QJsonDocument expected = QJsonDocument::fromJson(c.json);
        ASSERT_FALSE(expected.isNull());
        // The documents are compared as values: spacing and the order of keys in an object make no
        // difference, while array order does, so two swapped menu items or one extra key fail
        // here.
        EXPECT_EQ(stored, expected) << stored.toJson().toStdString();
    }
}

} // namespace
