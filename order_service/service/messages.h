// Every user-facing text of the order service (message boxes, fixed result
// texts), kept in one table so each is written once, exactly.
#pragma once

namespace order_service::messages {

// Caption of message boxes that have no caption of their own.
inline constexpr char16_t kDefaultCaption[] = u"KVX";

// LoadCfgINI: no normal configuration file in the Windows directory.
inline constexpr char16_t kNoConfigFile[] = u"系统目录下没有正确的服务器配置文件,请检查后重试！";

// GetVIP: the level named when the requested item does not exist.
inline constexpr char16_t kRegisteredCustomer[] = u"注册客户";

// WStoudiEX: the configuration file could not be loaded.
inline constexpr char16_t kSubmitConfigError[] = u"数据网络配置文件错误";
// WStoudiEX: no customer code in Codes; the result, the box and its caption.
inline constexpr char16_t kSubmitNoCode[] = u"ERR";
inline constexpr char16_t kEnterCustomerCode[] = u"请正确填写客户代码！";
inline constexpr char16_t kEmptyCodeCaption[] = u"代码为空";
// WStoudiEX: the customer code is not registered; the code goes between.
inline constexpr char16_t kNotRegisteredBefore[] = u"没有注册该用户[";
inline constexpr char16_t kNotRegisteredAfter[] = u"],请重新注册！";
// WStoudiEX: the same order was already submitted on this business day.
inline constexpr char16_t kOrderAlreadySubmitted[] = u"该用户名已经被登记过！";
// WStoudiEX: any failure; the error's description goes between.
inline constexpr char16_t kSubmitFailedBefore[] = u"提交订单数据失败！ 请确认填写正确。 [";
inline constexpr char16_t kSubmitFailedAfter[] = u"]";

// DMpaperEX: a sheet count that cannot be split into batches; the box, its
// caption, and the result after it.
inline constexpr char16_t kFlyerCountNotStandard[] = u"张数不标准，检查后重试！";
inline constexpr char16_t kFlyerCountCaption[] = u"提交错误";
inline constexpr char16_t kFlyerCountResult[] = u"ERR";
// DMpaperEX: the result of every other failure.
inline constexpr char16_t kFlyerFailed[] = u"0";
// GetBGJpriceType: the chosen entry has no rate part.
inline constexpr char16_t kTierFailed[] = u"ERR";
// LoadVIPs: any failure after the configuration; the error's description follows.
inline constexpr char16_t kLevelListFailed[] = u"加载客户级别失败！ ";
// GetPvcInfo and GetTZZInfo: any failure; the error's description follows.
inline constexpr char16_t kSheetOptionsFailed[] = u"PVC卡基本资料获取失败！   ";
// REGSQL_User: automatic numbering needs a capital letter A-Z first.
inline constexpr char16_t kAutoNumberNeedsCapital[] = u"自动编号时,请确保大写英文字母开头！(A-Z) ";
// REGSQL_User: the name or its numbered prefix is taken; the name goes first.
inline constexpr char16_t kNameTakenAfter[] = u"  该用户名或前缀编码已经被注册,请更换其它用户名重试！";
inline constexpr char16_t kNameTakenCaption[] = u"已被注册";
// REGSQL_User: any failure; the error's description follows.
inline constexpr char16_t kRegisterFailed[] = u"提交用户注册信息失败！ ";
// REGSQL_User: the result of a refusal or a failure.
inline constexpr char16_t kRegisterRefused[] = u"ERR";
// The description of run-time error 5, raised where a text function is
// given a position or length outside its text.
inline constexpr char16_t kInvalidProcedureCall[] = u"Invalid procedure call or argument";
// REGSQL_User: an empty name with automatic numbering, whose first character
// cannot be tested.
inline constexpr auto& kNoFirstCharacter = kInvalidProcedureCall;

// WSGetuserPon and WSView: any failure; the error's description follows.
inline constexpr char16_t kCodeDataFailed[] = u"获取代码数据失败！ ";
// HELPView: any failure; the error's description follows.
inline constexpr char16_t kCustomerListFailed[] = u"获取客户名单失败！ ";

// Description of the error raised when a value that goes into a statement
// bare is not a plain number; the value follows.
inline constexpr char16_t kBareValueNotNumber[] = u"Not a number where the statement needs one: ";

// PaperSAVING: the configuration file could not be loaded (OK button only).
inline constexpr char16_t kPaperCostConfigError[] = u"数据网络配置文件错误  （计算纸单价时）";
// PaperSAVING: any failure; the error's description follows.
inline constexpr char16_t kPaperCostFailed[] = u"统计数据失败！或网络繁忙,请重试！ ";
// UsePaper: the paper is unknown or out of stock; OK books it anyway.
inline constexpr char16_t kPaperConfirm[] = u"该纸张克重名称在纸库中不存在 或 纸张库存不足！确定继续？";
// UsePaper: the user chose Cancel at the confirmation.
inline constexpr char16_t kPaperCancelled[] = u"CANCEL";
// UsePaper, PBinfoCHK, PBinfoReJ: the configuration file could not be loaded
// (the same text WStoudiEX returns).
inline constexpr auto& kStockConfigError = kSubmitConfigError;
// UsePaper, PBinfoCHK, PBinfoReJ: nothing booked or a step failed.
inline constexpr char16_t kStockFailed[] = u"ERR";
// PBinfoCHK: the unit has a positive price; PBinfoReJ: the record is written.
inline constexpr char16_t kPlateOk[] = u"OK";

}  // namespace order_service::messages
