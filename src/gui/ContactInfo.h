#pragma once

// Every address and every text about the program's maker, in one place. The addresses
// lie in the reserved ".example" domain until the project has real ones. They are kept
// short: the usage-help link has 187 pixels at 16 pixels a character height, the
// advertisement's 228 at 19.
namespace tpconf::contact {

inline constexpr const char* kMaker = "TPConf プロジェクト";

// Usage-help window: where the manual is.
inline constexpr const char* kManualUrl = "https://tpconf.example/";

// About window.
inline constexpr const char* kAboutTitle = "ファイルダウンロードソフト「Tidepull!」";
inline constexpr const char* kAboutMakerLine = "制作：TPConf プロジェクト";
inline constexpr const char* kSupportUrl = "https://tpconf.example/support/";
inline constexpr const char* kSupportMail = "support@tpconf.example";
inline constexpr const char* kMakerUrl = "https://tpconf.example/";
inline constexpr const char* kInquiryMail = "info@tpconf.example";

// Advertisement window: seven lines, each ending in a line break.
inline constexpr const char* kAdvertisementLines[7] = {
    "TPConf プロジェクトでは、データベースと連携した\n",
    "Web サイトの構築を受託開発しております。\n",
    "「他社さんと比べてずいぶんお安いですね」と\n",
    "多くのお客さまからご好評をいただいております。\n",
    "ご相談・お見積もりは無料です。\n",
    "お気軽に下記までお問い合わせください。\n",
    "（＾-＾）ノ\n",
};
inline constexpr const char* kAdvertisementUrl = "https://tpconf.example/";
inline constexpr const char* kAdvertisementMail = "info@tpconf.example";

} // namespace tpconf::contact
