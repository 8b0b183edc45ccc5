#pragma once

#include "data/Settings.h"
#include "data/TableStore.h"
#include "screens/GridDeclaration.h"
#include "screens/Screen.h"

#include <QSize>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

class QLineEdit;

namespace zepu::screens {

class GridView;

enum class FieldKind {
    Code,         // a required code: empty or 0 refused
    OptionalCode, // an integer that may be 0 but not empty
    Integer,      // an integer where empty means 0
    Amount,       // a signed integer: right-aligned, a minus may be typed, empty means 0
    Text,         // a text limited to its width in CP932 bytes
};

// A field's F1 search: from the values on the screen (column → value) to the values picked (column →
// value; one search may fill several fields), or nothing when closed without a pick.
// The result may also carry the name for the field's name box under the box's objectName.
using FieldSearch = std::function<std::optional<QVariantMap>(QWidget* owner, const QVariantMap& values)>;
// The name of a field's code from the values on the screen (column → value), or nothing when unknown.
using FieldName = std::function<std::optional<QString>(const QVariantMap& values)>;

// One input field of a maintenance screen, declared as data.
struct Field {
    const char* objectName = ""; // "fmiAATANe"
    const char* column = "";     // the table column it edits, "AATAN"
    const char* caption = "";    // the label beside it
    const char* label = "";      // the label its messages start with
    FieldKind kind = FieldKind::Text;
    int width = 0; // digits or bytes
    int pixelWidth = 80;
    const char* checkFailure = ""; // numbered message of its check, "[8011]…"
    // What the over-length message says of the limit: "10文字(10ﾊﾞｲﾄ)" in
    // "科目検索文字が 10文字(10ﾊﾞｲﾄ)超え入力されています". Empty: "漢字N文字(2Nﾊﾞｲﾄ)" for texts,
    // "N文字" for numbers.
    const char* limitText = "";
    // printf format of a stored value shown in the field ("%4.0d", "%7d"); empty: right-aligned in its width.
    const char* format = "";
    bool checked = true;      // false: a key part the key check leaves alone
    bool keptOnClear = false; // a key part the clear keeps
    bool takesFocus = false;  // the details field that takes the focus on entry (else the first)
    FieldSearch search{};     // F1 on the field; empty: F1 opens the screen's inquiry list
    // What a pick runs. Default: the key check after a key field, nothing after a details field.
    // MoveOn: nothing; a key part that then holds a code other than 0 hands the focus to the next
    // key part. MoveOnAlways: the same whatever the code, also after a search closed without a pick.
    // CheckPanel: the check step of the field's panel (a details field: on to the save).
    enum class AfterSearch { Default, MoveOn, MoveOnAlways, CheckPanel };
    AfterSearch afterSearch = AfterSearch::Default;
    // A read-only box beside the field for the name of its code ("fmoABKBNe"); empty: none. It is
    // emptied with its field; a search's result may fill it under the box's objectName.
    const char* nameBox = "";
    int nameBoxWidth = 100;
    FieldName name{};          // fills the name box
    bool nameOnLeave = false;  // leaving the field for anything but a command button shows the name
    bool marksInPlace = false; // its check marks it without taking the focus
    // The code must have a name (`name`): after its own checks a code without one is marked with this
    // text, and a key part so marked empties the details. An Integer field's 0 is no code and needs
    // no name. Empty: any code passes.
    const char* mustExist = "";
    // The name a stored record shows in the name box where it is not the checked name (another column
    // of the same row); empty: the box stays empty for a stored record.
    FieldName storedName{};
    // The refusal of an empty field where it is not worded "<label>を入力して下さい".
    const char* emptyText = "";
};

// The grid under the panels that lists every row of the master (PNL040): read again whenever the key
// step is entered and positioned on the last key written. A click on a row (or Enter on the grid's
// current row after Ctrl+Down) takes its key, shows its names and stored values, and goes on to the
// details in mode 2, else waits in the key step.
struct MasterGrid {
    QString objectName{}; // "MD1DBG"
    QString panelName{};  // "PNL040"
    GridColumns columns{};
    QString statement{};     // the whole select, ORDER BY included
    QStringList keyFields{}; // result fields of the key, in key order
};

// What the small "F1" button btnKEYF1 after the key fields does.
enum class KeyButton {
    None,      // no such button
    KeySearch, // the search of the first key field that has one, wherever the focus was
    // The work of F1 on the focused control; a click gives the button itself the focus, so it opens
    // the inquiry list.
    AsF1,
};

// Which numbered message a failed save of a new record shows. Mode 1 inserts (a row another program
// stored under the key since is refused, not changed), 2 changes the row only while it is stored as
// loaded, 3 deletes, whatever the kind.
enum class SaveKind {
    ByMode,                // the add message
    AddUnderChangeMessage, // the change message, as the aggregation settings report their adds
};

// A maintenance screen of one master table, declared as data.
struct MasterDeclaration {
    QString formName{};
    QString caption{};
    QSize size{};
    data::TableSpec table{};
    QString masterName{}; // "会計単位マスター"
    QString keyCaption{}; // the key panel's label
    QList<Field> keyFields{};
    QList<Field> detailFields{};
    QString existenceFailure{}; // "[8013]…"
    QString nextFailure{};      // "[0101]…"
    QString previousFailure{};  // "[0103]…"
    int existenceMarkField = 0; // the key field the existence messages mark
    int deleteMarkField = -1; // the key field "削除するデータはありません" marks; -1: as the existence
    bool nextEndsInKeyStep = false;   // next/previous record wait in the key step, not the details
    bool f2SkipsDetailChecks = false; // F2 starts at the confirmation
    // More than 0: the first details fill two columns of this many rows, the rest follow below.
    int detailRowsPerColumn = 0;
    SaveKind save = SaveKind::ByMode;
    KeyButton keyButton = KeyButton::KeySearch;
    bool existenceMarksInPlace = false; // the existence messages mark the field, the focus stays
    // Next/previous start from the last key written when this key field reads as 0 and the last key
    // written holds a code other than 0 there. // srKOH
    int nextStartField = 0;
    // The key step focuses the first empty key part the clear keeps, else the first part it empties.
    bool focusAfterKeptKey = false;
    std::optional<MasterGrid> grid{};
    data::SettingsSet settings = data::SettingsSet::A;
    // The lists F1 (outside a code field) and F15 open: from the key on the screen to the key
    // clicked, or nothing after F12. Empty: the key does nothing.
    std::function<std::optional<QVariantList>(QWidget* owner, const QVariantList& key)> inquiryList{};
    std::function<std::optional<QVariantList>(QWidget* owner, const QVariantList& key)> historyList{};
};

// The master maintenance form: mode button and modes 1 new, 2 modify, 3 delete, 4 display; the key
// panel PNL020 and the details panel PNL030; the steps MOD, CLR, KOH, CTL1, DSP1, CTL2, DSP2, CTL9,
// DSP9, END; checks, record display, next and previous record, and the writes with history rows,
// each write in one transaction.
class MasterScreen : public Screen {
    Q_OBJECT
public:
    MasterScreen(MasterDeclaration declared, QWidget* owner);

    // Creates the screen waiting on the key field in mode 2.
    static MasterScreen* open(MasterDeclaration declared, QWidget* owner);
    // The same for a screen made by a subclass.
    void startInModify();

    QLineEdit* field(const QString& objectName) const;
    // The key of the last record written, empty when none. // iSVTAN
    const QVariantList& lastWrittenKey() const { return lastWrittenKey_; }
    // The key's row exists. // bINVAL
    bool keyExists() const { return keyExists_; }

protected:
    // Hooks with the template's behaviour.
    virtual void checkKeyPanel();     // srCHK1
    virtual void checkDetailsPanel(); // srCHK2
    virtual void showStoredRecord();  // srFILDSP
    virtual void showDefaults() {}    // srDEFDSP
    virtual QVariantList record() const;
    // After next/previous record: the key step, then the details unless they end in the key step.
    virtual void afterNextRecord();
    // Reads the stored row of the key shown and keeps it as loaded: a change or a delete writes only
    // while it is still stored so. Nothing when the key has no row.
    std::optional<QVariantList> loadStoredRow();

    // The field's own checks, then its name when it must exist.
    void checkField(const Field& f);
    // The name check of a field that must exist, alone (marks and empties as after its own checks).
    void checkExists(const Field& f);
    void checkExistence(); // srCHKMOD
    // Looks the field's name up again into its name box (emptied first; stays empty when unknown).
    // False when the code has no name.
    bool showName(const Field& f);
    // A key check by name: the name box emptied, then filled; a code without a name is marked with
    // `missing`. False when marked.
    bool checkName(const Field& f, const QString& missing);
    QLineEdit* keyEdit(int i) const { return keyEdits_.at(i); }
    QWidget* keyPanel() const { return keyPanel_; }
    void setLastWrittenKey(const QVariantList& key) { lastWrittenKey_ = key; }
    // The focus is on one of the function-key buttons first … last (a click there is no field's work).
    bool focusOnFunctionKey(int first, int last) const;

    void clearDetails(); // srCLR2
    // A failed load empties the details and waits in the key step with F2 off; the grid is not read
    // again, as the file may be what failed.
    void abandonLoad() override;

    QVariantList keyValues() const;
    QVariantMap values() const;
    void setKey(const QVariantList& key);
    const MasterDeclaration& declared() const { return declared_; }
    const data::TableStore& store() const { return store_; }

private:
    void buildLayout();
    QLineEdit* makeEdit(const Field& f, QWidget* parent);
    QWidget* withNameBox(const Field& f, QLineEdit* e);
    void buildDetailColumns();
    void clear();      // srCLR
    void nextRecord(); // srKOH
    void showNextRecord(bool forward);
    void confirmation(); // srDSP9
    bool write();
    // Reads the grid again and positions it on the last key written. // srMD1DSP
    void refreshGrid();
    void gridRowClicked(int sourceRow);
    QLineEdit* keyFocus() const;
    void enterKeyStep();
    void searchField(const Field& f);
    void search(); // F1
    void showList(const std::function<std::optional<QVariantList>(QWidget*, const QVariantList&)>& list);
    void showValue(QLineEdit* e, const Field& f, const QVariant& value);

    MasterDeclaration declared_;
    data::TableStore store_;
    QHash<QString, QLineEdit*> fields_;
    QList<QLineEdit*> keyEdits_;
    QList<QLineEdit*> detailEdits_;
    QPushButton* keySearchButton_ = nullptr; // btnKEYF1
    QWidget* keyPanel_ = nullptr;
    QWidget* detailPanel_ = nullptr;
    GridView* grid_ = nullptr; // MD1DBG
    QVariantList lastWrittenKey_;
    data::LoadedRows loaded_;         // the row shown, as loaded
    QLineEdit* refusedKey_ = nullptr; // the key part whose row a new record missed, until the key step
    bool keyExists_ = false;
    bool saved_ = false;
};

} // namespace zepu::screens
