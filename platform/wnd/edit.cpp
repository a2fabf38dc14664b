#include "platform/wnd/edit.h"

#include "platform/gdi/font_qt.h"
#include "platform/wnd/wnd_host.h"
#include "platform/wnd/wnd_qt.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

namespace {

// QLineEdit keeps this many pixels free on each side of its text, and one for the caret.
constexpr int kTextMargin = 2;
constexpr int kCaretWidth = 1;

class EditHost : public WndHost<QLineEdit> {
public:
    using WndHost<QLineEdit>::WndHost;

    // True when `text` fits between the box's margins in its font.
    bool Fits(const QString& text) const {
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        const QMargins margins = textMargins();
        const int room =
            contents.width() - margins.left() - margins.right() - 2 * kTextMargin - kCaretWidth;
        return fontMetrics().horizontalAdvance(text) <= room;
    }
    // True when `text` is no wider than the text before the change being checked, so that a
    // text set too wide may still be shortened but not lengthened.
    bool NoWiderThanBefore(const QString& text) const {
        return fontMetrics().horizontalAdvance(text) <= fontMetrics().horizontalAdvance(m_before);
    }
    // Sets the text whatever its width; typing then keeps to the width check.
    void SetTextAsIs(const QString& text) {
        m_before = text;
        setText(text);
    }
    // Remembers each accepted text as the one the next change starts from.
    void TrackText() {
        connect(this, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_before = text; });
    }

private:
    QString m_before;
};

class FitWidthValidator : public QValidator {
public:
    explicit FitWidthValidator(EditHost* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& input, int&) const override {
        return m_edit->Fits(input) || m_edit->NoWiderThanBefore(input) ? Acceptable : Invalid;
    }

private:
    EditHost* m_edit;
};

QWidget* MakeEditWidget(CWnd& wnd, QWidget* parent) {
    WndBridge::State(wnd).paintsImage = false;
    auto* edit = new EditHost(&wnd, parent);
    edit->setFont(SystemQFont());
    const bool border = wnd.GetStyle() & WS_BORDER;
    edit->setStyleSheet(border ? QStringLiteral("QLineEdit { border: 1px solid black; padding: 0px;"
                                                " background: white; }")
                               : QStringLiteral("QLineEdit { border: none; padding: 0px;"
                                                " background: white; }"));
    edit->TrackText();
    if (!(wnd.GetStyle() & ES_AUTOHSCROLL))
        edit->setValidator(new FitWidthValidator(edit));
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&wnd] { wnd.NotifyParent(EN_CHANGE); });
    return edit;
}

const WndWidgetKind kEditWidget{&MakeEditWidget};

} // namespace

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateChildControl("EDIT", kEditWidget, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::ApplyWindowText(const std::string& text) {
    if (auto* edit = dynamic_cast<EditHost*>(WidgetOf(this)))
        edit->SetTextAsIs(QString::fromStdString(text));
}
