#include "screens/MasterScreen.h"

#include "data/Transaction.h"
#include "platform/AppError.h"
#include "platform/EraDate.h"
#include "platform/Prompter.h"
#include "platform/TextCodec.h"
#include "platform/WinColor.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace zepu::screens {

using data::MasterDML;
using platform::Prompter;
using platform::TextCodec::byteLength;
using platform::TextCodec::fitColumn;
using platform::winColor;

namespace {

const QList<FunctionKeyRow> kMaintenanceKeys = {
    {{1, "検索(F1)"}, {3, "終了(F3)"}, {4, "新規(F4)"}, {5, "修正(F5)"}, {6, "削除(F6)"}, {7, "表示(F7)"},
     {8, "次頁(F8)"}, {9, "前頁(F9)"}, {10, "次候(F10)"}, {11, "前候(F11)"}},
    {{2, "更新(F2)"}, {12, "戻る(F12)"}, {13, "次へ(F13)"}, {0, ""}, {15, "履歴(F15)"}},
};

struct ModeLook {
    const char* caption;
    unsigned int colour;
};
const ModeLook kModes[5] = {{"", 0}, {"新　規", 13828244}, {"修　正", 7346457}, {"削　除", 255}, {"表　示", 0}};

bool toInteger(const QString& text, qint64& value) {
    bool ok = false;
    value = text.trimmed().toLongLong(&ok, 10);
    return ok;
}

QLineEdit* dummyEdit(const QString& name, int width, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(std::max(width, 1));
    QPalette p = e->palette();
    p.setColor(QPalette::Base, winColor(16119285));
    e->setPalette(p);
    e->setFrame(false);
    return e;
}

} // namespace

MasterScreen::MasterScreen(MasterSpec declared, QWidget* owner)
    : Screen(declared.formName, declared.caption, owner), spec_(std::move(declared)), store_(spec_.table) {
    resize(spec_.size);
    buildLayout();
    addStep(QStringLiteral("MOD"), [this] { srMOD(); });
    addStep(QStringLiteral("CLR"), [this] { srCLR(); });
    addStep(QStringLiteral("KOH"), [this] { srKOH(); });
    addStep(QStringLiteral("CTL1"), [this] {
        setButtonEnabled(2, false);
        setButtonEnabled(8, false);
        setButtonEnabled(9, false);
        enterStep(keyPanel_, keyEdits_.first(), QStringLiteral("DSP1"));
    });
    addStep(QStringLiteral("DSP1"), [this] {
        checkStep(QStringLiteral("CLR"), [this] { srCHK1(); }, [this] {
            if (iMOD == 1)
                srDEFDSP();
            else
                srFILDSP();
            return iMOD <= 2 ? QStringLiteral("CTL2") : QStringLiteral("CTL9");
        });
    });
    addStep(QStringLiteral("CTL2"), [this] {
        setButtonEnabled(2, true);
        setButtonEnabled(8, false);
        setButtonEnabled(9, false);
        enterStep(detailPanel_, detailEdits_.value(0), QStringLiteral("DSP2"));
    });
    addStep(QStringLiteral("DSP2"), [this] {
        checkStep(QStringLiteral("CLR"), [this] { srCHK2(); }, [] { return QStringLiteral("CTL9"); });
    });
    addStep(QStringLiteral("CTL9"), [this] { confirmStep(); });
    addStep(QStringLiteral("DSP9"), [this] { srDSP9(); });
    addStep(QStringLiteral("END"), [this] {
        sFKY = QStringLiteral("END");
        bEND = true;
    });
}

void MasterScreen::buildLayout() {
    btnMOD_ = new QPushButton(topBar());
    btnMOD_->setObjectName(QStringLiteral("btnMOD"));
    btnMOD_->setFixedSize(78, 25);
    btnMOD_->setAutoDefault(false);
    btnMOD_->setFocusPolicy(Qt::ClickFocus);
    topBarLayout()->insertWidget(0, btnMOD_);
    addCommandButton(btnMOD_);
    connect(btnMOD_, &QPushButton::clicked, this, [this] {
        guarded([this] {
            sFKY = QStringLiteral("MOD");
            runFrom(QStringLiteral("MOD"));
        });
    });

    auto makeEdit = [this](const FieldSpec& f, QWidget* parent) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(f.objectName));
        e->setFixedWidth(f.pixelWidth);
        if (f.kind != FieldKind::Text) {
            // Digits only while typing; pasted text still meets the checks.
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), e));
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        QPalette p = e->palette();
        p.setColor(QPalette::Base, Qt::white);
        e->setPalette(p);
        fields_.insert(QLatin1String(f.objectName), e);
        registerField(e);
        return e;
    };

    keyPanel_ = addInputPanel(QStringLiteral("PNL020"), 40);
    auto* kl = new QHBoxLayout(keyPanel_);
    kl->setContentsMargins(8, 4, 8, 4);
    kl->addWidget(new QLabel(spec_.keyCaption, keyPanel_));
    for (const FieldSpec& f : spec_.keyFields) {
        if (&f != &spec_.keyFields.first()) kl->addWidget(new QLabel(QString::fromUtf8(f.caption), keyPanel_));
        keyEdits_ << makeEdit(f, keyPanel_);
        kl->addWidget(keyEdits_.last());
    }
    btnKEYF1_ = new QPushButton(QStringLiteral("F1"), keyPanel_);
    btnKEYF1_->setObjectName(QStringLiteral("btnKEYF1"));
    btnKEYF1_->setFixedSize(41, 28);
    btnKEYF1_->setAutoDefault(false);
    btnKEYF1_->setFocusPolicy(Qt::ClickFocus);
    addCommandButton(btnKEYF1_);
    kl->addWidget(btnKEYF1_);
    kl->addWidget(dummyEdit(QStringLiteral("fmiDMY01e"), 1, keyPanel_));
    kl->addStretch(1);
    addExitField(keyEdits_.last(), QLatin1String(spec_.keyFields.last().column));
    connect(btnKEYF1_, &QPushButton::clicked, this, [this] {
        QWidget* f = QApplication::focusWidget();
        for (int n = 2; n <= 13; ++n)
            if (f && f == functionButton(n)) return;
        guarded([this] {
            setKey(searchKey(keyValues()));
            sFKY = QStringLiteral("F01");
            runFrom(QStringLiteral("DSP1"));
        });
    });

    detailPanel_ = addInputPanel(QStringLiteral("PNL030"));
    auto* form = new QFormLayout(detailPanel_);
    form->setContentsMargins(16, 12, 16, 12);
    form->setVerticalSpacing(10);
    for (const FieldSpec& f : spec_.detailFields) {
        detailEdits_ << makeEdit(f, detailPanel_);
        form->addRow(QString::fromUtf8(f.caption), detailEdits_.last());
    }
    form->addRow(QString(), dummyEdit(QStringLiteral("fmiDMY02e"), 0, detailPanel_));
    addExitField(detailEdits_.last(), QLatin1String(spec_.detailFields.last().column));

    buildFunctionKeys(kMaintenanceKeys);
}

QLineEdit* MasterScreen::field(const QString& objectName) const { return fields_.value(objectName); }

QVariantList MasterScreen::keyValues() const {
    QVariantList key;
    for (QLineEdit* e : keyEdits_) {
        qint64 v = 0;
        key << (toInteger(e->text(), v) ? v : 0);
    }
    return key;
}

void MasterScreen::setKey(const QVariantList& key, int fieldWidth) {
    for (qsizetype i = 0; i < keyEdits_.size() && i < key.size(); ++i) {
        const int width = fieldWidth > 0 ? fieldWidth : spec_.keyFields.at(i).width;
        keyEdits_.at(i)->setText(QString::asprintf("%*lld", width, key.at(i).toLongLong()));
    }
}

void MasterScreen::showMode() {
    const ModeLook& look = kModes[iMOD];
    btnMOD_->setText(QString::fromUtf8(look.caption));
    QPalette p = btnMOD_->palette();
    p.setColor(QPalette::ButtonText, winColor(look.colour));
    btnMOD_->setPalette(p);
    btnMOD_->repaint();
}

void MasterScreen::srMOD() {
    if (sFKY == QLatin1String("MOD"))
        iMOD = iMOD % 4 + 1;
    else if (sFKY == QLatin1String("F04"))
        iMOD = 1;
    else if (sFKY == QLatin1String("F05"))
        iMOD = 2;
    else if (sFKY == QLatin1String("F06"))
        iMOD = 3;
    else if (sFKY == QLatin1String("F07"))
        iMOD = 4;
    setButtonEnabled(10, iMOD != 1);
    setButtonEnabled(11, iMOD != 1);
    showMode();
    sCTL = QStringLiteral("CLR");
}

void MasterScreen::srCLR2() {
    fmoDATEe->setText(platform::eraDate(QDate::currentDate()));
    for (QLineEdit* e : std::as_const(detailEdits_)) e->clear();
}

void MasterScreen::srCLR() {
    for (QLineEdit* e : std::as_const(keyEdits_)) e->clear(); // srCLR1
    srCLR2();
    srCLRZ();
    for (QLineEdit* e : std::as_const(keyEdits_)) srERRCLR(e); // srRLE
    // The end of a write stays readable while the screen waits for the next key.
    if (std::exchange(saved_, false)) showStatus(QStringLiteral("ファイルの更新が終了しました"));
    sCTL = QStringLiteral("CTL1");
}

void MasterScreen::checkField(const FieldSpec& f) {
    QLineEdit* e = field(QLatin1String(f.objectName));
    const QString label = QString::fromUtf8(f.label);
    withMessage(QString::fromUtf8(f.checkFailure), [&] {
        srERRCLR(e);
        const QString text = e->text().trimmed();
        qint64 value = 0;
        const bool numeric = toInteger(text, value);
        switch (f.kind) {
        case FieldKind::Code:
            if (text.isEmpty() || (numeric && value == 0)) {
                srERRSET(label + QStringLiteral("を入力して下さい"), e);
                return;
            }
            [[fallthrough]];
        case FieldKind::OptionalCode:
            if (text.size() <= f.width) {
                if (!numeric) srERRSET(label + QStringLiteral("は数値で入力して下さい"), e);
            } else {
                srERRSET(label + QStringLiteral("が %1文字超え入力されています").arg(f.width), e);
            }
            return;
        case FieldKind::Text:
            if (byteLength(e->text()) > f.width)
                srERRSET(label + QStringLiteral("が 漢字%1文字(%2ﾊﾞｲﾄ)超え入力されています").arg(f.width / 2).arg(f.width), e);
            return;
        }
    });
}

void MasterScreen::srCHK1() {
    if (bCHK) return;
    for (const FieldSpec& f : spec_.keyFields) {
        checkField(f);
        if (bCKERR) return;
    }
    srCHKMOD();
}

void MasterScreen::srCHKMOD() {
    if (bCHK) return;
    withMessage(spec_.existenceFailure, [&] {
        bINVAL = false;
        const bool found = store_.read(keyValues(), MasterDML::Query::SQLQRY1).has_value();
        if (!found) {
            if (iMOD != 1) {
                srCLR2();
                srERRSET(spec_.masterName + QStringLiteral("に存在しません"), keyEdits_.first());
            }
            return;
        }
        bINVAL = true;
        if (iMOD == 1) srERRSET(spec_.masterName + QStringLiteral("に既に存在します"), keyEdits_.first());
    });
}

void MasterScreen::srCHK2() {
    for (const FieldSpec& f : spec_.detailFields) {
        checkField(f);
        if (bCKERR) return;
    }
}

void MasterScreen::srFILDSP() {
    withMessage(QStringLiteral("[101]マスターファイルを画面表示に失敗しました"), [&] {
        const auto row = store_.read(keyValues());
        bINVAL = row.has_value();
        for (const FieldSpec& f : spec_.detailFields) {
            QLineEdit* e = field(QLatin1String(f.objectName));
            e->clear();
            if (!row) continue;
            for (qsizetype i = 0; i < spec_.table.columns.size(); ++i) {
                if (spec_.table.columns.at(i).name != QLatin1String(f.column)) continue;
                if (f.kind == FieldKind::Text)
                    e->setText(fitColumn(row->at(i).toString(), f.width));
                else
                    e->setText(QString::asprintf("%*lld", f.width, row->at(i).toLongLong()));
            }
        }
    });
}

QVariantList MasterScreen::record() const {
    QVariantList row;
    for (const ColumnSpec& c : spec_.table.columns) {
        if (c.name.endsWith(QLatin1String("JTC"))) {
            row << QStringLiteral("A");
            continue;
        }
        const FieldSpec* declared = nullptr;
        for (const auto* list : {&spec_.keyFields, &spec_.detailFields})
            for (const FieldSpec& f : *list)
                if (c.name == QLatin1String(f.column)) declared = &f;
        if (!declared) {
            row << (c.text ? QVariant(QString()) : QVariant(0));
            continue;
        }
        const QString text = field(QLatin1String(declared->objectName))->text();
        qint64 v = 0;
        row << (c.text ? QVariant(fitColumn(text, c.width)) : QVariant(toInteger(text, v) ? v : 0));
    }
    return row;
}

void MasterScreen::srKOH() {
    srCLRZ();
    const bool forward = sFKY == QLatin1String("F10");
    withMessage(forward ? spec_.nextFailure : spec_.previousFailure, [&] {
        QVariantList key = keyValues();
        const bool empty = std::all_of(key.cbegin(), key.cend(), [](const QVariant& v) { return v.toLongLong() == 0; });
        if (empty && !iSVTAN.isEmpty()) {
            setKey(iSVTAN, 20);
            key = iSVTAN;
        }
        if (const auto next = store_.neighbour(key, forward)) {
            setKey(*next);
        } else {
            Prompter::inform(QStringLiteral("警告"),
                             forward ? QStringLiteral("次候補のデータがありません") : QStringLiteral("前候補のデータがありません"),
                             platform::MessageIcon::Information);
        }
    });
    bCHK = true;
    checkRun([this] { srCHK1(); });
    bCHK = false;
    srFILDSP();
    runFrom(QStringLiteral("CTL1"));
    runFrom(QStringLiteral("CTL2"));
}

void MasterScreen::srDSP9() {
    QString next;
    if (sFKY == QLatin1String("F03")) {
        next = QStringLiteral("END");
    } else if (sFKY == QLatin1String("F12")) {
        next = QStringLiteral("CTL2");
    } else if (iMOD == 4) {
        next = QStringLiteral("CTL1");
    } else if (Prompter::confirm(QStringLiteral("更新の確認"), QStringLiteral("更新してもよいですか？"))) {
        showStatus(QStringLiteral("ただいまファイルを更新中です"));
        if (write()) {
            showStatus(QStringLiteral("ファイルの更新が終了しました"));
            saved_ = true;
            next = QStringLiteral("CLR");
        } else {
            next = QStringLiteral("CTL1");
        }
    } else {
        next = iMOD == 3 ? QStringLiteral("CLR") : QStringLiteral("CTL2");
    }
    bEND = false;
    sCTL = next;
}

// The write of the mode with its history rows, as one transaction. A change or delete whose row is
// gone writes nothing: the key is marked and false returned.
bool MasterScreen::write() {
    const QVariantList key = keyValues();
    QLineEdit* keyField = keyEdits_.first();
    MasterDML& dml = MasterDML::instance();
    if (iMOD == 1) {
        withMessage(QStringLiteral("[010]マスターファイルの追加に失敗しました"), [&] {
            data::Transaction t(dml);
            withMessage(QStringLiteral("[011]マスターファイルの追加に失敗しました"), [&] { store_.insert(record()); });
            store_.srLOGFIL(key, Added, QDateTime::currentDateTime());
            t.commit();
        });
    } else if (iMOD == 2) {
        bool missing = false;
        withMessage(QStringLiteral("[020]マスターファイルの更新に失敗しました"), [&] {
            data::Transaction t(dml);
            if (!store_.read(key, MasterDML::Query::SQLQRY1)) {
                missing = true;
                return;
            }
            const QDateTime now = QDateTime::currentDateTime();
            store_.srLOGFIL(key, BeforeChange, now);
            withMessage(QStringLiteral("[021]マスターファイルの更新に失敗しました"), [&] { store_.update(record()); });
            store_.srLOGFIL(key, AfterChange, now);
            t.commit();
        });
        if (missing) {
            srERRCLR(keyField); // the status text gives way to the mark
            srERRSET(spec_.masterName + QStringLiteral("に存在しません"), keyField);
            return false;
        }
    } else {
        bool missing = false;
        withMessage(QStringLiteral("[030]マスターファイルの削除に失敗しました"), [&] {
            const bool allZero = std::all_of(key.cbegin(), key.cend(), [](const QVariant& v) { return v.toLongLong() == 0; });
            data::Transaction t(dml);
            if (!bINVAL || allZero || !store_.read(key, MasterDML::Query::SQLQRY1)) {
                missing = true;
                return;
            }
            store_.srLOGFIL(key, Deleted, QDateTime::currentDateTime());
            withMessage(QStringLiteral("[031]マスターファイルの削除に失敗しました"), [&] { store_.remove(key); });
            t.commit();
        });
        if (missing) {
            srERRCLR(keyField);
            srERRSET(QStringLiteral("削除するデータはありません"), keyField);
            return false;
        }
    }
    iSVTAN = key;
    return true;
}

void MasterScreen::onF01() {
    auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (focus && keyEdits_.contains(focus)) {
        setKey(searchKey(keyValues()), 1);
        sFKY = QStringLiteral("F01");
        runFrom(QStringLiteral("DSP1"));
        return;
    }
    afterList(inquiryList(keyValues()));
    sFKY = QStringLiteral("F01");
    runFrom(QStringLiteral("DSP1"));
}

void MasterScreen::onF15() { afterList(historyList(keyValues())); }

void MasterScreen::afterList(const QVariantList& key) {
    runFrom(QStringLiteral("CLR"));
    runFrom(QStringLiteral("CTL1"));
    setKey(key, 1);
}

} // namespace zepu::screens
