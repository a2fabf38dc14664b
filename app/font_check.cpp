/*
 * Runs the font question on a thread that the destructor joins.
 */
#include "app/font_check.h"

#include "platform/gdi/font.h"

CChineseFontCheck::CChineseFontCheck(const char* program)
    : m_thread([program] { SayWhenNoChineseFont(program); }) {}

CChineseFontCheck::~CChineseFontCheck() {
    m_thread.join();
}
