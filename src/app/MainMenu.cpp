/*
 * Builds the fixed-size main menu: a title panel, a two-page tab widget of coloured panels holding
 * fixed-size buttons, and a bottom bar with the notice, backup and end buttons. The buttons are
 * first created without captions and found later by object name: applyMenuTables gives each table
 * entry its caption, blue text and font, fitCaption shrinks any caption that does not fit, and
 * each entry's click is wired to openScreen with its form name. openScreen builds a screen from
 * the screen table, runs it modally and deletes it when it closes, so every click starts a new
 * one.
 */
#include "app/MainMenu.h"

#include "platform/AppError.h"
#include "platform/InstallPaths.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "platform/WinColor.h"
#include "screens/EnterAsTab.h"
#include "screens/Look.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace zepu::app {

using platform::winColor;
namespace Look = screens::Look;
namespace WinColors = platform::WinColors;

namespace {

// The menu tables applied by srFORMINI: caption (aSDNM), font colour (aSDCL) and font (aSDFT) of
// entries 1 to 21; entries 9 and 10 have no button.
struct MenuEntry {
    // The object name looked up with findChild; a null name marks an entry with no button, and
    // both loops over the table skip it.
    const char* button;
    const char* caption;
    const char* form; // the screen's global form reference, none for "消費税計算書"
};

// Each non-null button name must match a button the constructor creates, because applyMenuTables
// and the click wiring use findChild's result without a check. btn112 gets its caption, but its
// null form leaves its click doing nothing.
constexpr MenuEntry kEntries[21] = {
    {"btn101", "仕訳入力", "AI1010FRM"},
    {"btn201", "仕訳帳", "AP1010FRM"},
    {"btn202", "現金出納帳", "AP2010FRM"},
    {"btn203", "総勘定元帳", "AP3010FRM"},
    {"btn204", "残高試算表", "AP4010FRM"},
    {"btn205", "収支推移表", "AP5010FRM"},
    {"btn111", "青色申告決算書", "AP6010FRM"},
    {"btn112", "消費税計算書", nullptr},
    {nullptr, "　", nullptr},
    {nullptr, "　", nullptr},
    {"btn301", "会計単位マスター", "AX1010FRM"},
    {"btn302", "科目マスター", "AX2010FRM"},
    {"btn303", "仕訳辞書マスター", "AX3010FRM"},
    {"btn304", "摘要辞書マスター", "AX4010FRM"},
    {"btn305", "科目残高ファイル", "AX5010FRM"},
    {"btn401", "次年度残高更新", "AU1010FRM"},
    {"btn402", "コントロールファイル", "AX7010FRM"},
    {"btn403", "集計設定", "AX6010FRM"},
    {"btn404", "データの初期化", "AE1010FRM"},
    {"btn405", "システムバックアップ", "ASA010FRM"},
    {"btn406", "名　称", "AX8010FRM"},
};
// Replaces the white that button() sets on every table button; the bottom bar's buttons set their
// own colours.
constexpr unsigned int menuCaptionColour = WinColors::clBlue; // aSDCL

// A child widget filled with `colour` as its Window colour; without setAutoFillBackground the
// palette colour would not be painted behind the buttons.
QWidget* panel(unsigned int colour, QWidget* parent) {
    auto* w = new QWidget(parent);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, winColor(colour));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    return w;
}

// The object name is what applyMenuTables, fitCaption's caller and the click wiring find the
// button by; the fixed size keeps the layouts from stretching it.
QPushButton* button(const char* name, int width, int height, int pixelSize, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(width, height);
    b->setFont(Look::screenFont(pixelSize));
    b->setAutoDefault(false);
    // Designed with white text; srFORMINI turns the screen buttons blue.
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, winColor(WinColors::clWhite));
    b->setPalette(pal);
    return b;
}

// The captions are designed for "Meiryo UI"; a wider stand-in would cut the long ones off at both
// ends, so the caption's font is made smaller until every line fits inside the button's frame.
void fitCaption(QPushButton* b) {
    QStyleOptionButton option;
    option.initFrom(b);
    // The room is the style's content rectangle, i.e. the button's width less its frame and
    // padding.
    const int room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width();
    const QStringList lines = b->text().split(QLatin1Char('\n'));
    // A caption is as wide as its widest line: the two-line backup caption is measured by its
    // longer line only.
    auto widest = [&lines](const QFont& font) {
        const QFontMetrics metrics(font);
        int width = 0;
        for (const QString& line : lines)
            width = std::max(width, metrics.horizontalAdvance(line));
        return width;
    };
    QFont font = b->font();
    // Steps down one pixel at a time and stops at 8 pixels even when the caption is still too
    // wide. A font sized in points reports -1 here, so the loop leaves it unchanged.
    while (font.pixelSize() > 8 && widest(font) > room)
        font.setPixelSize(font.pixelSize() - 1);
    b->setFont(font);
}

// 8-pixel margins and spacing, children centred and packed at the top, so the fixed-size buttons
// stack without being spread over the panel's height.
QVBoxLayout* column(QWidget* host) {
    auto* l = new QVBoxLayout(host);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(8);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return l;
}

} // namespace

QString MainMenu::systemTitle() {
    return QStringLiteral("農業簿記システム");
}

MainMenu::MainMenu(ScreenTable screens, QWidget* parent) : QWidget(parent), screens_(std::move(screens)) {
    setObjectName(QStringLiteral("MENU00FRM"));
    setWindowTitle(systemTitle());
    setFixedSize(619, 567);
    setFont(Look::screenFont());

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // The title band is fixed at 41 pixels and the bottom bar at 90, so the tab widget, added with
    // stretch 1, takes the rest of the 567-pixel height.
    QWidget* title = panel(WinColors::clHotLight, this);
    title->setObjectName(QStringLiteral("PNL101"));
    title->setFixedHeight(41);
    auto* titleText = new QLabel(systemTitle(), title);
    titleText->setFont(Look::screenFont(27));
    QPalette tp = titleText->palette();
    tp.setColor(QPalette::WindowText, winColor(WinColors::clWhite));
    titleText->setPalette(tp);
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(8, 0, 8, 0);
    titleLayout->addWidget(titleText);
    root->addWidget(title);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PNL102PAG"));
    root->addWidget(pages, 1);

    // Tab sheet 1: journal entry and reports.
    auto* page1 = new QWidget;
    page1->setObjectName(QStringLiteral("PNL102PAG1"));
    auto* p1 = new QHBoxLayout(page1);
    p1->setContentsMargins(0, 0, 0, 0);
    p1->setSpacing(0);
    auto* left1 = new QWidget(page1);
    auto* left1Layout = new QVBoxLayout(left1);
    left1Layout->setContentsMargins(0, 0, 0, 0);
    left1Layout->setSpacing(0);
    // The journal entry panel keeps its natural height; the statements panel below it takes the
    // remaining height through its stretch of 1.
    QWidget* sky = panel(WinColors::clSkyBlue, left1);
    column(sky)->addWidget(button("btn101", 249, 57, 27, sky));
    QWidget* statements = panel(11200750, left1);
    QVBoxLayout* st = column(statements);
    st->addWidget(button("btn111", 249, 57, 27, statements));
    st->addWidget(button("btn112", 249, 57, 27, statements));
    left1Layout->addWidget(sky);
    left1Layout->addWidget(statements, 1);
    QWidget* books = panel(12695295, page1);
    QVBoxLayout* bk = column(books);
    for (const char* n : {"btn201", "btn202", "btn203", "btn204", "btn205"})
        bk->addWidget(button(n, 249, 57, 27, books));
    // Equal stretches split the page between the two columns.
    p1->addWidget(left1, 1);
    p1->addWidget(books, 1);
    pages->addTab(page1, QStringLiteral(" ①仕訳入力・帳票印刷  "));

    // Tab sheet 2: masters and maintenance.
    auto* page2 = new QWidget;
    page2->setObjectName(QStringLiteral("PNL102PAG2"));
    auto* p2 = new QHBoxLayout(page2);
    p2->setContentsMargins(0, 0, 0, 0);
    p2->setSpacing(0);
    QWidget* masters = panel(12903679, page2);
    QVBoxLayout* ms = column(masters);
    for (const char* n : {"btn301", "btn302", "btn303", "btn304", "btn305"})
        ms->addWidget(button(n, 249, 57, 27, masters));
    QWidget* tools = panel(14599344, page2);
    QVBoxLayout* tl = column(tools);
    tl->addWidget(button("btn401", 249, 57, 27, tools));
    tl->addWidget(button("btn402", 249, 57, 27, tools));
    // Two 121-pixel buttons with 7 pixels between them are 249 pixels wide, the width of the
    // single buttons above and below.
    auto* pair = new QHBoxLayout;
    pair->setSpacing(7);
    pair->addWidget(button("btn406", 121, 57, 27, tools));
    pair->addWidget(button("btn403", 121, 57, 27, tools));
    tl->addLayout(pair);
    tl->addWidget(button("btn404", 249, 57, 27, tools));
    tl->addWidget(button("btn405", 249, 57, 27, tools));
    p2->addWidget(masters, 1);
    p2->addWidget(tools, 1);
    pages->addTab(page2, QStringLiteral(" ②マスター処理　"));
    pages->setCurrentIndex(0);

    // Bottom bar.
    QWidget* bar = panel(WinColors::clMoneyGreen, this);
    bar->setObjectName(QStringLiteral("PNL103"));
    bar->setFixedHeight(90);
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(12, 0, 12, 0);
    // The bar's buttons override the white text from button(): black for the notice and backup
    // buttons, blue for the end button. The backup button uses 16 pixels because its caption, set
    // in applyMenuTables, has two lines.
    QPushButton* notice = button("btnOSHIRASE", 113, 57, 21, bar);
    notice->setText(QStringLiteral("お知らせ"));
    QPalette black = notice->palette();
    black.setColor(QPalette::ButtonText, Qt::black);
    notice->setPalette(black);
    QPushButton* save = button("btnSAVE", 113, 57, 16, bar);
    save->setPalette(black);
    // Kept in a member because guardedByEnd compares the focus widget with it.
    btnEND_ = button("btnEND", 121, 57, 27, bar);
    btnEND_->setText(QStringLiteral("終了"));
    QPalette blue = btnEND_->palette();
    blue.setColor(QPalette::ButtonText, winColor(WinColors::clBlue));
    btnEND_->setPalette(blue);
    bl->addWidget(notice);
    bl->addStretch(1);
    bl->addWidget(save);
    bl->addWidget(btnEND_);
    root->addWidget(bar);

    // The captions and fonts must be in place before fitCaption measures them; fitting first would
    // measure empty or unfinished text.
    applyMenuTables();
    // findChildren covers the bar's buttons as well as the table's.
    for (QPushButton* b : findChildren<QPushButton*>())
        fitCaption(b);
    // Enter on a focused menu button opens its screen, as a click does.
    screens::EnterAsTab::install();

    for (const MenuEntry& e : kEntries) {
        if (!e.button) continue;
        auto* b = findChild<QPushButton*>(QLatin1String(e.button));
        // The form name is captured by value; for btn112 it is empty, so the lambda opens nothing.
        const QString form = e.form ? QLatin1String(e.form) : QString();
        connect(b, &QPushButton::clicked, this, [this, form] {
            if (!form.isEmpty()) openScreen(form);
        });
    }
    connect(save, &QPushButton::clicked, this, [this] { openScreen(QStringLiteral("AS1010FRM")); });
    connect(notice, &QPushButton::clicked, this, &MainMenu::openNotice);
    connect(btnEND_, &QPushButton::clicked, this, &QWidget::close);
}

// Every table button gets its caption, the blue text colour and the screen font at the pixel size
// button() gave it.
void MainMenu::applyMenuTables() {
    for (const MenuEntry& e : kEntries) {
        if (!e.button) continue;
        auto* b = findChild<QPushButton*>(QLatin1String(e.button));
        b->setText(QString::fromUtf8(e.caption));
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, winColor(menuCaptionColour));
        b->setPalette(pal);
        b->setFont(Look::screenFont(b->font().pixelSize())); // aSDFT
    }
    // The only caption with a line break; fitCaption measures each of its lines.
    findChild<QPushButton*>(QStringLiteral("btnSAVE"))->setText(QStringLiteral("データベース\nバックアップ"));
}

// True while the end button holds the focus; openScreen and openNotice then return without acting.
bool MainMenu::guardedByEnd() const {
    return focusWidget() == btnEND_;
}

void MainMenu::openScreen(const QString& formName) {
    if (guardedByEnd()) return;
    // A form with no factory in the table is ignored, so its button does nothing.
    const auto factory = screens_.value(formName);
    if (!factory) return; // the screen comes with later work
    // operator[] inserts a null pointer for a new name; ref refers into the hash, and QPointer
    // turns null once its dialog is deleted.
    QPointer<QDialog>& ref = forms_[formName];
    try {
        // The factory runs only when no dialog exists; an AppError it throws shows the error's
        // text and opens nothing.
        if (!ref) ref = factory(this);
    } catch (const AppError& e) {
        platform::Prompter::error(e.text());
        return;
    }
    // A factory may return null, in which case nothing is shown.
    if (!ref) return;
    // exec blocks until the screen closes; the deletion after it clears ref, so the next click
    // calls the factory again.
    ref->exec();
    // A closed screen no longer exists: the next click starts it afresh.
    delete ref.data();
}

void MainMenu::openNotice() {
    if (guardedByEnd()) return;
    // The notice file is handed to the platform shell; when it cannot be opened, the error box
    // names the file's path.
    const QString notice = platform::InstallPaths::noticeFile();
    if (!platform::Shell::current().open(notice))
        platform::Prompter::error(notice + QStringLiteral(" を開けません"));
}

} // namespace zepu::app
