#pragma once
// What a window that paints its own contents tells assistive technology such as a screen
// reader: a table of cells and a list of items (labelled texts, switches, pictures and a
// status line), described through plain callbacks that the window implements. The layer turns
// them into the platform's accessible objects and sends the change notices.

#include "base/types.h"

#include <string>

class CWnd;

enum class EAccessibleRole {
    Text,    // a labelled text, read as its name and its value
    Switch,  // on or off, read as a check box checked or not; activating it toggles
    Picture, // a picture, read by its name while it is visible
    Status,  // a line whose every change is read out: the window's announcements
};

struct SAccessibleCell {
    std::string name;
    RECT rect{}; // client pixels
    bool selected = false;
    bool focused = false;
};

struct SAccessibleItem {
    EAccessibleRole role = EAccessibleRole::Text;
    std::string name;  // what it is ("得分") or, for a picture or status line, what it says
    std::string value; // a text's current text ("1100"); empty for the other roles
    RECT rect{};       // client pixels
    bool checked = false;
    bool visible = true;
};

// A window's self-painted contents. Every call comes on the user-interface thread, only while
// a client asks, so none of them is on the window's paint or timer path.
class IAccessibleContent {
public:
    virtual ~IAccessibleContent() = default;

    // The table: 0 rows for none.
    virtual std::string AccessibleTableName() const = 0;
    virtual int AccessibleTableRows() const = 0;
    virtual int AccessibleTableColumns() const = 0;
    virtual RECT AccessibleTableRect() const = 0;
    virtual SAccessibleCell AccessibleCell(int row, int column) const = 0;
    // The cell's default action, as a click on it. Actions run from the event loop, after the
    // client's request has returned.
    virtual void ActivateAccessibleCell(int row, int column) = 0;

    virtual int AccessibleItemCount() const = 0;
    virtual SAccessibleItem AccessibleItem(int index) const = 0;
    // The item's default action (a toggle button toggles; the others have none).
    virtual void ActivateAccessibleItem(int index) = 0;
};

// Makes `content` describe `wnd`'s own contents after its child windows, from the window's
// next query on; null takes it away. `content` must outlive the window or be taken away first.
void SetAccessibleContent(CWnd& wnd, IAccessibleContent* content);

// True while a screen reader or another client listens; the notices below cost nothing else.
bool IsAccessibilityActive();

// The cell's name or states may have changed: clients hear of what did change since they were
// last told, and a cell that became focused takes the focus.
void NotifyAccessibleCellChanged(CWnd& wnd, int row, int column);

// The item's name, value, state or visibility may have changed: clients hear of what did; a
// status line's new text is read out.
void NotifyAccessibleItemChanged(CWnd& wnd, int index);

// Names a child window (an edit box, a button) for assistive technology.
void SetAccessibleName(CWnd& wnd, const char* name);
