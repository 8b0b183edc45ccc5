-- Rows ZEPU_DB must hold before the first start (run after schema.sql).
-- The accounting units, dictionaries, balances, aggregation settings and vouchers are the user's.
BEGIN;

-- Name tables (名称マスター): AIKBN, AICOD, AIJTC, AIJ01..AIJ20, AIJ27, AIJ38, AIS01..AIS05, AIAJI.
-- Each name column holds the longest form of the name that fits it.
-- Kind 01 names the kinds (code = kind number).
INSERT INTO ANAMA VALUES (1,2,'A','科','科目','科目区','科目区分','科目区分','科目区分','科目区分','科目区分','科目区分','科目区分','科目区分','科目区分','科目区分','科目区分','科目区分','科目区分','科目区分','科目区分','科目区分','科目区分','科目区分','科目区分',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (1,3,'A','集','集計','集計','集計ｺｰﾄﾞ','集計ｺｰﾄﾞ','集計ｺｰﾄﾞ','集計ｺｰﾄﾞ','集計ｺｰﾄﾞ','集計ｺｰﾄﾞ','集計コード（決算書）','集計コード（決算書）','集計コード（決算書）','集計コード（決算書）','集計コード（決算書）','集計コード（決算書）','集計コード（決算書）','集計コード（決算書）','集計コード（決算書）','集計コード（決算書）','集計コード（決算書）','集計コード（決算書）','集計コード（決算書）',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (1,4,'A','制','制御','制御','制御','ｺﾝﾄﾛｰﾙ区分','ｺﾝﾄﾛｰﾙ区分','ｺﾝﾄﾛｰﾙ区分','コントロール区分','コントロール区分','コントロール区分','コントロール区分','コントロール区分','コントロール区分','コントロール区分','コントロール区分','コントロール区分','コントロール区分','コントロール区分','コントロール区分','コントロール区分','コントロール区分','コントロール区分',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (1,5,'A','税','税計','税計算','税計算','消費税計算','消費税計算','消費税計算','消費税計算','消費税計算','消費税計算','消費税計算','消費税計算','消費税計算','消費税計算','消費税計算','消費税計算','消費税計算','消費税計算','消費税計算','消費税計算','消費税計算','消費税計算',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (1,6,'A','税','税端','税端数','税端数','消費税端数','消費税端数','消費税端数処理','消費税端数処理','消費税端数処理','消費税端数処理','消費税端数処理','消費税端数処理','消費税端数処理','消費税端数処理','消費税端数処理','消費税端数処理','消費税端数処理','消費税端数処理','消費税端数処理','消費税端数処理','消費税端数処理','消費税端数処理',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (1,7,'A','税','税丸','税丸め','税丸め','消費税丸め','消費税丸め','消費税丸め単位','消費税丸め単位','消費税丸め単位','消費税丸め単位','消費税丸め単位','消費税丸め単位','消費税丸め単位','消費税丸め単位','消費税丸め単位','消費税丸め単位','消費税丸め単位','消費税丸め単位','消費税丸め単位','消費税丸め単位','消費税丸め単位','消費税丸め単位',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (1,51,'A','ロ','ログ','ログ区','ログ区分','ログ区分','ログ区分','ログ区分','ログ（履歴）区分','ログ（履歴）区分','ログ（履歴）区分','ログ（履歴）区分','ログ（履歴）区分','ログ（履歴）区分','ログ（履歴）区分','ログ（履歴）区分','ログ（履歴）区分','ログ（履歴）区分','ログ（履歴）区分','ログ（履歴）区分','ログ（履歴）区分','ログ（履歴）区分','ログ（履歴）区分',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (1,52,'A','貸','貸借','貸借区','貸借区分','貸借区分','貸借区分','貸借区分','貸借区分','貸借区分','貸借区分','貸借区分','貸借区分','貸借区分','貸借区分','貸借区分','貸借区分','貸借区分','貸借区分','貸借区分','貸借区分','貸借区分','貸借区分',0,0,0,0,0,'');
-- Kind 02: account classes
INSERT INTO ANAMA VALUES (2,1,'A','資','資産','資産','資産の部','資産の部','資産の部','資産の部','資産の部','資産の部','資産の部','資産の部','資産の部','資産の部','資産の部','資産の部','資産の部','資産の部','資産の部','資産の部','資産の部','資産の部','資産の部',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (2,2,'A','負','負債','負債','負債の部','負債の部','負債の部','負債の部','負債の部','負債の部','負債の部','負債の部','負債の部','負債の部','負債の部','負債の部','負債の部','負債の部','負債の部','負債の部','負債の部','負債の部','負債の部',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (2,3,'A','資','資本','資本','資本の部','資本の部','資本の部','資本の部','資本の部','資本の部','資本の部','資本の部','資本の部','資本の部','資本の部','資本の部','資本の部','資本の部','資本の部','資本の部','資本の部','資本の部','資本の部',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (2,4,'A','収','収益','収益','収益の部','収益の部','収益の部','収益の部','収益の部','収益の部','収益の部','収益の部','収益の部','収益の部','収益の部','収益の部','収益の部','収益の部','収益の部','収益の部','収益の部','収益の部','収益の部',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (2,5,'A','費','費用','費用','費用の部','費用の部','費用の部','費用の部','費用の部','費用の部','費用の部','費用の部','費用の部','費用の部','費用の部','費用の部','費用の部','費用の部','費用の部','費用の部','費用の部','費用の部','費用の部',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (2,6,'A','整','整理','整理','決算整理','決算整理','決算整理','決算整理','決算整理','決算整理','決算整理','決算整理','決算整理','決算整理','決算整理','決算整理','決算整理','決算整理','決算整理','決算整理','決算整理','決算整理','決算整理',0,0,0,0,0,'');
-- Kind 03: statement codes
INSERT INTO ANAMA VALUES (3,1,'A','損','損益','損益','損益','損益計算書','損益計算書','損益計算書','損益計算書','損益計算書','損益計算書','損益計算書','損益計算書','損益計算書','損益計算書','損益計算書','損益計算書','損益計算書','損益計算書','損益計算書','損益計算書','損益計算書','損益計算書',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (3,2,'A','貸','貸借','貸借','貸借','貸借対照表','貸借対照表','貸借対照表','貸借対照表','貸借対照表','貸借対照表','貸借対照表','貸借対照表','貸借対照表','貸借対照表','貸借対照表','貸借対照表','貸借対照表','貸借対照表','貸借対照表','貸借対照表','貸借対照表','貸借対照表',0,0,0,0,0,'');
-- Kind 04: control record types
INSERT INTO ANAMA VALUES (4,1,'A','年','年度','年度','処理年度','処理年度','処理年度','処理年度','処理年度','処理年度','処理年度','処理年度','処理年度','処理年度','処理年度','処理年度','処理年度','処理年度','処理年度','処理年度','処理年度','処理年度','処理年度',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (4,2,'A','取','取引','取引','取引ＮＯ','取引ＮＯ','取引ＮＯ','取引ＮＯ','取引ＮＯ','取引ＮＯ','取引ＮＯ','取引ＮＯ','取引ＮＯ','取引ＮＯ','取引ＮＯ','取引ＮＯ','取引ＮＯ','取引ＮＯ','取引ＮＯ','取引ＮＯ','取引ＮＯ','取引ＮＯ','取引ＮＯ',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (4,3,'A','基','基本','基本','基本情報','基本情報','基本情報','基本情報','基本情報','基本情報','基本情報','基本情報','基本情報','基本情報','基本情報','基本情報','基本情報','基本情報','基本情報','基本情報','基本情報','基本情報','基本情報',0,0,0,0,0,'');
-- Kind 05: consumption-tax calculation
INSERT INTO ANAMA VALUES (5,1,'A','必','必要','必要','必要','必要','必要','必要','必要','必要','必要','必要','必要','必要','必要','必要','必要','必要','必要','必要','必要','必要','必要',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (5,2,'A','不','不要','不要','不要','不要','不要','不要','不要','不要','不要','不要','不要','不要','不要','不要','不要','不要','不要','不要','不要','不要','不要',0,0,0,0,0,'');
-- Kind 06: consumption-tax fractions
INSERT INTO ANAMA VALUES (6,1,'A','切','切捨','切捨','切捨','切捨','切捨','切捨','切捨','切捨','切捨','切捨','切捨','切捨','切捨','切捨','切捨','切捨','切捨','切捨','切捨','切捨','切捨',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (6,2,'A','切','切上','切上','切上','切上','切上','切上','切上','切上','切上','切上','切上','切上','切上','切上','切上','切上','切上','切上','切上','切上','切上',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (6,3,'A','四','四捨','四捨五','四捨五入','四捨五入','四捨五入','四捨五入','四捨五入','四捨五入','四捨五入','四捨五入','四捨五入','四捨五入','四捨五入','四捨五入','四捨五入','四捨五入','四捨五入','四捨五入','四捨五入','四捨五入','四捨五入',0,0,0,0,0,'');
-- Kind 07: consumption-tax rounding
INSERT INTO ANAMA VALUES (7,1,'A','1','1円','1円','1円単位','1円単位','1円単位','1円単位','1円単位','1円単位','1円単位','1円単位','1円単位','1円単位','1円単位','1円単位','1円単位','1円単位','1円単位','1円単位','1円単位','1円単位','1円単位',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (7,2,'A','10','10円','10円','10円単位','10円単位','10円単位','10円単位','10円単位','10円単位','10円単位','10円単位','10円単位','10円単位','10円単位','10円単位','10円単位','10円単位','10円単位','10円単位','10円単位','10円単位','10円単位',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (7,3,'A','10','100','100円','100円','100円単位','100円単位','100円単位','100円単位','100円単位','100円単位','100円単位','100円単位','100円単位','100円単位','100円単位','100円単位','100円単位','100円単位','100円単位','100円単位','100円単位','100円単位',0,0,0,0,0,'');
-- Kind 51: log kinds
INSERT INTO ANAMA VALUES (51,10,'A','追','追加','追加','追加','追加','追加','追加','追加','追加','追加','追加','追加','追加','追加','追加','追加','追加','追加','追加','追加','追加','追加',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (51,21,'A','修','修正','修正前','修正前','修正前','修正前','修正前','修正前','修正前','修正前','修正前','修正前','修正前','修正前','修正前','修正前','修正前','修正前','修正前','修正前','修正前','修正前',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (51,22,'A','修','修正','修正後','修正後','修正後','修正後','修正後','修正後','修正後','修正後','修正後','修正後','修正後','修正後','修正後','修正後','修正後','修正後','修正後','修正後','修正後','修正後',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (51,30,'A','削','削除','削除','削除','削除','削除','削除','削除','削除','削除','削除','削除','削除','削除','削除','削除','削除','削除','削除','削除','削除','削除',0,0,0,0,0,'');
-- Kind 52: sides (debit, credit)
INSERT INTO ANAMA VALUES (52,1,'A','借','借方','借方','借方','借方','借方','借方','借方','借方','借方','借方','借方','借方','借方','借方','借方','借方','借方','借方','借方','借方','借方',0,0,0,0,0,'');
INSERT INTO ANAMA VALUES (52,2,'A','貸','貸方','貸方','貸方','貸方','貸方','貸方','貸方','貸方','貸方','貸方','貸方','貸方','貸方','貸方','貸方','貸方','貸方','貸方','貸方','貸方','貸方',0,0,0,0,0,'');

-- Control file (コントロールファイル): processing year, and the basic information
-- with tax calculation 1 必要, fractions 1 切捨, rounding 1 1円単位.
INSERT INTO ACN1A VALUES (1,0,0,'A',2026,'','','','','','','','','',0,0,0);
INSERT INTO ACN1A VALUES (3,0,0,'A',0,'','','','','','','','','',1,1,1);

-- Tax codes (税率ファイル): AHZRC, AHJTC, AHZRT, AHKST, AHKED, AHZNM, AHZRN, AHJUN.
-- Code 0 means no tax code and has no row. Dates are yyyymmdd, 99991231 open-ended.
INSERT INTO AZEIA VALUES (1,'A',10,20191001,99991231,'標準税率10%','10%',1);
INSERT INTO AZEIA VALUES (2,'A',8,20191001,99991231,'軽減税率8%','8%軽',2);
INSERT INTO AZEIA VALUES (3,'A',8,20140401,20190930,'旧税率8%','旧8%',3);
INSERT INTO AZEIA VALUES (4,'A',5,19970401,20140331,'旧税率5%','5%',4);
INSERT INTO AZEIA VALUES (5,'A',0,19890401,99991231,'非課税','非課',5);
INSERT INTO AZEIA VALUES (6,'A',0,19890401,99991231,'不課税（対象外）','不課',6);

-- Accounts (科目マスター): ABKMC, ABHKC (0 the account itself), ABJTC, ABKNM, ABKKN, ABKBN.
-- Laid out on the farm blue-return statement. 事業主貸, 事業主借 and 元入金 are found by name
-- at the year end, so no other name may be contained in one of these three.
-- Class 1, assets
INSERT INTO AKMKA VALUES (1010,0,'A','現金','GENKIN',1);
INSERT INTO AKMKA VALUES (1020,0,'A','当座預金','TOUZA',1);
INSERT INTO AKMKA VALUES (1030,0,'A','普通預金','FUTSU',1);
INSERT INTO AKMKA VALUES (1030,1,'A','ＪＡ普通預金','JA',1);
INSERT INTO AKMKA VALUES (1030,2,'A','銀行普通預金','GINKOU',1);
INSERT INTO AKMKA VALUES (1040,0,'A','定期預金','TEIKI',1);
INSERT INTO AKMKA VALUES (1050,0,'A','その他の預金','SONOTAYOKI',1);
INSERT INTO AKMKA VALUES (1060,0,'A','受取手形','UKETEGATA',1);
INSERT INTO AKMKA VALUES (1070,0,'A','売掛金','URIKAKE',1);
INSERT INTO AKMKA VALUES (1080,0,'A','有価証券','YUUKA',1);
INSERT INTO AKMKA VALUES (1090,0,'A','農産物','NOUSANBUTU',1);
INSERT INTO AKMKA VALUES (1100,0,'A','未収穫農産物','MISYUUKAKU',1);
INSERT INTO AKMKA VALUES (1110,0,'A','肥料その他の貯蔵品','TYOZOUHIN',1);
INSERT INTO AKMKA VALUES (1120,0,'A','前払金','MAEBARAI',1);
INSERT INTO AKMKA VALUES (1130,0,'A','貸付金','KASITUKE',1);
INSERT INTO AKMKA VALUES (1140,0,'A','未収入金','MISYUU',1);
INSERT INTO AKMKA VALUES (1150,0,'A','仮払金','KARIBARAI',1);
INSERT INTO AKMKA VALUES (1160,0,'A','出資金','SYUSSI',1);
INSERT INTO AKMKA VALUES (1210,0,'A','建物','TATEMONO',1);
INSERT INTO AKMKA VALUES (1220,0,'A','建物附属設備','FUZOKU',1);
INSERT INTO AKMKA VALUES (1230,0,'A','構築物','KOUTIKU',1);
INSERT INTO AKMKA VALUES (1240,0,'A','機械装置','KIKAI',1);
INSERT INTO AKMKA VALUES (1250,0,'A','車両運搬具','SYARYOU',1);
INSERT INTO AKMKA VALUES (1260,0,'A','器具備品','KIGU',1);
INSERT INTO AKMKA VALUES (1270,0,'A','果樹・牛馬等','KAJYU',1);
INSERT INTO AKMKA VALUES (1280,0,'A','育成仮勘定','IKUSEI',1);
INSERT INTO AKMKA VALUES (1290,0,'A','土地','TOTI',1);
INSERT INTO AKMKA VALUES (1300,0,'A','土地改良事業負担金','FUTANKIN',1);
INSERT INTO AKMKA VALUES (1900,0,'A','事業主貸','JIGYOUKASI',1);
-- Class 2, liabilities
INSERT INTO AKMKA VALUES (2010,0,'A','支払手形','SIHARAITE',2);
INSERT INTO AKMKA VALUES (2020,0,'A','買掛金','KAIKAKE',2);
INSERT INTO AKMKA VALUES (2030,0,'A','借入金','KARIIRE',2);
INSERT INTO AKMKA VALUES (2040,0,'A','未払金','MIBARAI',2);
INSERT INTO AKMKA VALUES (2050,0,'A','前受金','MAEUKE',2);
INSERT INTO AKMKA VALUES (2060,0,'A','預り金','AZUKARI',2);
INSERT INTO AKMKA VALUES (2070,0,'A','仮受金','KARIUKE',2);
INSERT INTO AKMKA VALUES (2080,0,'A','貸倒引当金','HIKIATE',2);
INSERT INTO AKMKA VALUES (2900,0,'A','事業主借','JIGYOUKARI',2);
-- Class 3, capital
INSERT INTO AKMKA VALUES (3010,0,'A','元入金','MOTOIRE',3);
-- Class 4, income
INSERT INTO AKMKA VALUES (4010,0,'A','販売金額','HANBAI',4);
INSERT INTO AKMKA VALUES (4010,1,'A','米','KOME',4);
INSERT INTO AKMKA VALUES (4010,2,'A','麦類','MUGI',4);
INSERT INTO AKMKA VALUES (4010,3,'A','雑穀・豆類','MAME',4);
INSERT INTO AKMKA VALUES (4010,4,'A','野菜','YASAI',4);
INSERT INTO AKMKA VALUES (4010,5,'A','果樹','KAJYU',4);
INSERT INTO AKMKA VALUES (4010,6,'A','花き','KAKI',4);
INSERT INTO AKMKA VALUES (4010,7,'A','畜産物','TIKUSAN',4);
INSERT INTO AKMKA VALUES (4010,9,'A','その他の農産物','SONOTA',4);
INSERT INTO AKMKA VALUES (4020,0,'A','家事消費金額','KAJISYOUHI',4);
INSERT INTO AKMKA VALUES (4030,0,'A','事業消費金額','JIGYOSYOHI',4);
INSERT INTO AKMKA VALUES (4040,0,'A','雑収入','ZATUSYUU',4);
INSERT INTO AKMKA VALUES (4050,0,'A','貸倒引当金繰戻額','HIKIMODOSI',4);
-- Class 5, expenses, one per printed expense line of the farm profit and loss statement
INSERT INTO AKMKA VALUES (5010,0,'A','租税公課','SOZEI',5);
INSERT INTO AKMKA VALUES (5020,0,'A','種苗費','SYUBYOU',5);
INSERT INTO AKMKA VALUES (5030,0,'A','素畜費','SOTIKU',5);
INSERT INTO AKMKA VALUES (5040,0,'A','肥料費','HIRYOU',5);
INSERT INTO AKMKA VALUES (5050,0,'A','飼料費','SIRYOU',5);
INSERT INTO AKMKA VALUES (5060,0,'A','農具費','NOUGU',5);
INSERT INTO AKMKA VALUES (5070,0,'A','農薬衛生費','NOUYAKU',5);
INSERT INTO AKMKA VALUES (5080,0,'A','諸材料費','SYOZAIRYOU',5);
INSERT INTO AKMKA VALUES (5090,0,'A','修繕費','SYUUZEN',5);
INSERT INTO AKMKA VALUES (5100,0,'A','動力光熱費','DOURYOKU',5);
INSERT INTO AKMKA VALUES (5110,0,'A','作業用衣料費','IRYOU',5);
INSERT INTO AKMKA VALUES (5120,0,'A','農業共済掛金','KYOUSAI',5);
INSERT INTO AKMKA VALUES (5130,0,'A','減価償却費','GENKA',5);
INSERT INTO AKMKA VALUES (5140,0,'A','荷造運賃手数料','NIZUKURI',5);
INSERT INTO AKMKA VALUES (5150,0,'A','雇人費','YATOIBITO',5);
INSERT INTO AKMKA VALUES (5160,0,'A','利子割引料','RISI',5);
INSERT INTO AKMKA VALUES (5170,0,'A','地代賃借料','TIDAI',5);
INSERT INTO AKMKA VALUES (5180,0,'A','土地改良費','TOTIKAIRYO',5);
INSERT INTO AKMKA VALUES (5190,0,'A','貸倒金','KASIDAORE',5);
INSERT INTO AKMKA VALUES (5200,0,'A','雑費','ZAPPI',5);
-- Class 5, the deductions below the difference (各種引当金・準備金等)
INSERT INTO AKMKA VALUES (5210,0,'A','専従者給与','SENJYUSYA',5);
INSERT INTO AKMKA VALUES (5220,0,'A','貸倒引当金繰入額','HIKIKURIIR',5);
-- Class 6, closing adjustments
INSERT INTO AKMKA VALUES (6010,0,'A','期首農産物棚卸高','KISYUNOU',6);
INSERT INTO AKMKA VALUES (6020,0,'A','期末農産物棚卸高','KIMATUNOU',6);
INSERT INTO AKMKA VALUES (6030,0,'A','期首未収穫農産物棚卸高','KISYUMISYU',6);
INSERT INTO AKMKA VALUES (6040,0,'A','期末未収穫農産物棚卸高','KIMATUMISY',6);
INSERT INTO AKMKA VALUES (6050,0,'A','期首農産物以外棚卸高','KISYUIGAI',6);
INSERT INTO AKMKA VALUES (6060,0,'A','期末農産物以外棚卸高','KIMATUIGAI',6);
INSERT INTO AKMKA VALUES (6070,0,'A','果樹牛馬等育成費用','IKUSEIHIYO',6);
-- Class 5, household accounts (9100 to 9190): not carried forward, and the year end
-- takes what they drew from cash and deposits out of 元入金
INSERT INTO AKMKA VALUES (9100,0,'A','家計費','KAKEI',5);
INSERT INTO AKMKA VALUES (9110,0,'A','食費','SYOKUHI',5);
INSERT INTO AKMKA VALUES (9120,0,'A','住居費','JYUUKYO',5);
INSERT INTO AKMKA VALUES (9130,0,'A','水道光熱費','SUIDOU',5);
INSERT INTO AKMKA VALUES (9140,0,'A','被服費','HIFUKU',5);
INSERT INTO AKMKA VALUES (9150,0,'A','教育費','KYOUIKU',5);
INSERT INTO AKMKA VALUES (9160,0,'A','医療費','IRYOUHI',5);
INSERT INTO AKMKA VALUES (9170,0,'A','保険料','HOKEN',5);
INSERT INTO AKMKA VALUES (9180,0,'A','税金・社会保険料','ZEIKIN',5);
INSERT INTO AKMKA VALUES (9190,0,'A','交際娯楽費','KOUSAI',5);

-- Aggregation settings (集計設定ファイル): AFSKC (1 page 1, profit and loss; 2 page 4, balance
-- sheet), AFKMC, AFHKC, AFJTC, AFSI1 row, AFSI2 column: the 0-based value cell of the form line in
-- src/reports/BlueReturnLayout.h. Every account has its setting; accounts that share a line (the
-- sales breakdown, the consumption, the opening and closing stocks, the deposits on その他の預金)
-- are summed there; an account the form has no line for stands on a free line. The household
-- accounts stay off page 1 (0, 0) and count, as drawings, into 事業主貸's closing balance on page 4.
INSERT INTO ASTSA VALUES (1,4010,0,'A',15,1);
INSERT INTO ASTSA VALUES (1,4010,1,'A',15,1);
INSERT INTO ASTSA VALUES (1,4010,2,'A',15,1);
INSERT INTO ASTSA VALUES (1,4010,3,'A',15,1);
INSERT INTO ASTSA VALUES (1,4010,4,'A',15,1);
INSERT INTO ASTSA VALUES (1,4010,5,'A',15,1);
INSERT INTO ASTSA VALUES (1,4010,6,'A',15,1);
INSERT INTO ASTSA VALUES (1,4010,7,'A',15,1);
INSERT INTO ASTSA VALUES (1,4010,9,'A',15,1);
INSERT INTO ASTSA VALUES (1,4020,0,'A',16,1);
INSERT INTO ASTSA VALUES (1,4030,0,'A',16,1);
INSERT INTO ASTSA VALUES (1,4040,0,'A',17,1);
INSERT INTO ASTSA VALUES (1,4050,0,'A',46,1);
INSERT INTO ASTSA VALUES (1,5010,0,'A',20,1);
INSERT INTO ASTSA VALUES (1,5020,0,'A',21,1);
INSERT INTO ASTSA VALUES (1,5030,0,'A',22,1);
INSERT INTO ASTSA VALUES (1,5040,0,'A',23,1);
INSERT INTO ASTSA VALUES (1,5050,0,'A',24,1);
INSERT INTO ASTSA VALUES (1,5060,0,'A',25,1);
INSERT INTO ASTSA VALUES (1,5070,0,'A',26,1);
INSERT INTO ASTSA VALUES (1,5080,0,'A',27,1);
INSERT INTO ASTSA VALUES (1,5090,0,'A',28,1);
INSERT INTO ASTSA VALUES (1,5100,0,'A',29,1);
INSERT INTO ASTSA VALUES (1,5110,0,'A',30,1);
INSERT INTO ASTSA VALUES (1,5120,0,'A',31,1);
INSERT INTO ASTSA VALUES (1,5130,0,'A',32,1);
INSERT INTO ASTSA VALUES (1,5140,0,'A',33,1);
INSERT INTO ASTSA VALUES (1,5150,0,'A',34,1);
INSERT INTO ASTSA VALUES (1,5160,0,'A',35,1);
INSERT INTO ASTSA VALUES (1,5170,0,'A',36,1);
INSERT INTO ASTSA VALUES (1,5180,0,'A',37,1);
INSERT INTO ASTSA VALUES (1,5190,0,'A',38,1);
INSERT INTO ASTSA VALUES (1,5200,0,'A',42,1);
INSERT INTO ASTSA VALUES (1,5210,0,'A',48,1);
INSERT INTO ASTSA VALUES (1,5220,0,'A',49,1);
INSERT INTO ASTSA VALUES (1,6010,0,'A',18,1);
INSERT INTO ASTSA VALUES (1,6020,0,'A',19,1);
INSERT INTO ASTSA VALUES (1,6030,0,'A',43,1);
INSERT INTO ASTSA VALUES (1,6040,0,'A',44,1);
INSERT INTO ASTSA VALUES (1,6050,0,'A',43,1);
INSERT INTO ASTSA VALUES (1,6060,0,'A',44,1);
INSERT INTO ASTSA VALUES (1,6070,0,'A',45,1);
INSERT INTO ASTSA VALUES (1,9100,0,'A',0,0);
INSERT INTO ASTSA VALUES (1,9110,0,'A',0,0);
INSERT INTO ASTSA VALUES (1,9120,0,'A',0,0);
INSERT INTO ASTSA VALUES (1,9130,0,'A',0,0);
INSERT INTO ASTSA VALUES (1,9140,0,'A',0,0);
INSERT INTO ASTSA VALUES (1,9150,0,'A',0,0);
INSERT INTO ASTSA VALUES (1,9160,0,'A',0,0);
INSERT INTO ASTSA VALUES (1,9170,0,'A',0,0);
INSERT INTO ASTSA VALUES (1,9180,0,'A',0,0);
INSERT INTO ASTSA VALUES (1,9190,0,'A',0,0);
INSERT INTO ASTSA VALUES (2,1010,0,'A',9,12);
INSERT INTO ASTSA VALUES (2,1020,0,'A',10,12);
INSERT INTO ASTSA VALUES (2,1030,0,'A',12,12);
INSERT INTO ASTSA VALUES (2,1030,1,'A',12,12);
INSERT INTO ASTSA VALUES (2,1030,2,'A',12,12);
INSERT INTO ASTSA VALUES (2,1040,0,'A',11,12);
INSERT INTO ASTSA VALUES (2,1050,0,'A',12,12);
INSERT INTO ASTSA VALUES (2,1060,0,'A',13,12);
INSERT INTO ASTSA VALUES (2,1070,0,'A',14,12);
INSERT INTO ASTSA VALUES (2,1080,0,'A',15,12);
INSERT INTO ASTSA VALUES (2,1090,0,'A',19,12);
INSERT INTO ASTSA VALUES (2,1100,0,'A',20,12);
INSERT INTO ASTSA VALUES (2,1110,0,'A',21,12);
INSERT INTO ASTSA VALUES (2,1120,0,'A',16,12);
INSERT INTO ASTSA VALUES (2,1130,0,'A',17,12);
INSERT INTO ASTSA VALUES (2,1140,0,'A',22,12);
INSERT INTO ASTSA VALUES (2,1150,0,'A',23,12);
INSERT INTO ASTSA VALUES (2,1160,0,'A',24,12);
INSERT INTO ASTSA VALUES (2,1210,0,'A',25,12);
INSERT INTO ASTSA VALUES (2,1220,0,'A',26,12);
INSERT INTO ASTSA VALUES (2,1230,0,'A',27,12);
INSERT INTO ASTSA VALUES (2,1240,0,'A',28,12);
INSERT INTO ASTSA VALUES (2,1250,0,'A',29,12);
INSERT INTO ASTSA VALUES (2,1260,0,'A',30,12);
INSERT INTO ASTSA VALUES (2,1270,0,'A',31,12);
INSERT INTO ASTSA VALUES (2,1280,0,'A',32,12);
INSERT INTO ASTSA VALUES (2,1290,0,'A',18,12);
INSERT INTO ASTSA VALUES (2,1300,0,'A',33,12);
INSERT INTO ASTSA VALUES (2,1900,0,'A',40,12);
INSERT INTO ASTSA VALUES (2,2010,0,'A',9,23);
INSERT INTO ASTSA VALUES (2,2020,0,'A',10,23);
INSERT INTO ASTSA VALUES (2,2030,0,'A',11,23);
INSERT INTO ASTSA VALUES (2,2040,0,'A',12,23);
INSERT INTO ASTSA VALUES (2,2050,0,'A',13,23);
INSERT INTO ASTSA VALUES (2,2060,0,'A',14,23);
INSERT INTO ASTSA VALUES (2,2070,0,'A',15,23);
INSERT INTO ASTSA VALUES (2,2080,0,'A',34,23);
INSERT INTO ASTSA VALUES (2,2900,0,'A',36,23);
INSERT INTO ASTSA VALUES (2,3010,0,'A',37,23);
INSERT INTO ASTSA VALUES (2,9100,0,'A',40,12);
INSERT INTO ASTSA VALUES (2,9110,0,'A',40,12);
INSERT INTO ASTSA VALUES (2,9120,0,'A',40,12);
INSERT INTO ASTSA VALUES (2,9130,0,'A',40,12);
INSERT INTO ASTSA VALUES (2,9140,0,'A',40,12);
INSERT INTO ASTSA VALUES (2,9150,0,'A',40,12);
INSERT INTO ASTSA VALUES (2,9160,0,'A',40,12);
INSERT INTO ASTSA VALUES (2,9170,0,'A',40,12);
INSERT INTO ASTSA VALUES (2,9180,0,'A',40,12);
INSERT INTO ASTSA VALUES (2,9190,0,'A',40,12);

COMMIT;
