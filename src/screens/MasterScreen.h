#pragma once

#include "screens/MasterStore.h"
#include "screens/Screen.h"

#include <QSize>
#include <QVariantList>

class QLineEdit;

namespace zepu::screens {

enum class FieldKind {
    Code,         // a required code: empty or 0 refused
    OptionalCode, // an integer that may be 0 but not empty
    Text,         // a text limited to its width in CP932 bytes
};

// One input field of a maintenance screen, declared as data.
struct FieldSpec {
    const char* objectName; // "fmiAATANe"
    const char* column;     // the table column it edits, "AATAN"
    const char* caption;    // the label beside it
    const char* label;      // the label its messages start with
    FieldKind kind;
    int width;              // digits or bytes
    int pixelWidth;
    const char* checkFailure; // numbered message of its check, "[8011]…"
};

// A maintenance screen of one master table, declared as data.
struct MasterSpec {
    QString formName;
    QString caption;
    QSize size;
    TableSpec table;
    QString masterName; // "会計単位マスター"
    QString keyCaption; // the key panel's label
    QList<FieldSpec> keyFields;
    QList<FieldSpec> detailFields;
    QString existenceFailure; // "[8013]…"
    QString nextFailure;      // "[0101]…"
    QString previousFailure;  // "[0103]…"
};

// The master maintenance form: mode button and modes 1 new, 2 modify, 3 delete, 4 display; the key
// panel PNL020 and the details panel PNL030; the steps MOD, CLR, KOH, CTL1, DSP1, CTL2, DSP2, CTL9,
// DSP9, END; checks, record display, next and previous record, and the writes with history rows,
// each write in one transaction.
class MasterScreen : public Screen {
    Q_OBJECT
public:
    QLineEdit* field(const QString& objectName) const;
    QVariantList iSVTAN; // the key of the last record written, empty when none
    bool bINVAL = false; // the key's row exists

protected:
    MasterScreen(MasterSpec declared, QWidget* owner);

    // Searches and lists of the screen; each returns the key the user picked (or the one given).
    virtual QVariantList searchKey(const QVariantList& key) { return key; }
    virtual QVariantList inquiryList(const QVariantList& key) { return key; }
    virtual QVariantList historyList(const QVariantList& key) { return key; }

    // Hooks with the template's behaviour.
    virtual void srCHK1();
    virtual void srCHK2();
    virtual void srFILDSP();
    virtual void srDEFDSP() {}
    virtual QVariantList record() const;

    QVariantList keyValues() const;
    void setKey(const QVariantList& key, int fieldWidth = 0);
    const MasterSpec& declared() const { return spec_; }
    const MasterStore& store() const { return store_; }

    void onF01() override;
    void onF15() override;

private:
    void buildLayout();
    void srMOD();
    void srCLR();
    void srCLR2();
    void srKOH();
    void srDSP9();
    bool write();
    void srCHKMOD();
    void checkField(const FieldSpec& f);
    void afterList(const QVariantList& key);
    void showMode();

    MasterSpec spec_;
    MasterStore store_;
    QHash<QString, QLineEdit*> fields_;
    QList<QLineEdit*> keyEdits_;
    QList<QLineEdit*> detailEdits_;
    QPushButton* btnMOD_ = nullptr;
    QPushButton* btnKEYF1_ = nullptr;
    QWidget* keyPanel_ = nullptr;
    QWidget* detailPanel_ = nullptr;
    bool saved_ = false;
};

} // namespace zepu::screens
