#pragma once
// The event codes of the bus. Only the first group is raised and listened to today.
namespace rv {

struct EventStringEnum {
    static constexpr const char* OnMoneyNumChanged = "ON_MONEYNUM_CHANGED";                  // int32: cash to add
    static constexpr const char* OnMoneyResetChanged = "ON_MONEYRESET_CHANGED";              // none
    static constexpr const char* OnGrendaNumChanged = "ON_GRENDANUM_CHANGED";                // int32: grenades to add
    static constexpr const char* OnHealthNumChanged = "ON_HEALTHNUM_CHANGED";                // int32: medical kits to add
    static constexpr const char* OnPromotionAdsOn = "ON_Promotion_Ads_On";                   // bool
    static constexpr const char* OnSelfInfoChanged = "On_OnSelfInfoChanged";                 // none
    static constexpr const char* OnHighlyRecommentedDataDownload = "On_HighlyRecommented_DataDownload";  // none

    static constexpr const char* OnSensitivityValueChangedEvent = "ON_SENSITIVITY_VALUE_CHANGED_EVENT";
    static constexpr const char* OnChooseMapEvent = "ON_CHOOSE_MAP_EVENT";
    static constexpr const char* OnVolumeChanged = "ON_VOLUME_CHANGED";
    static constexpr const char* OnMusicChanged = "ON_MUSIC_CHANGED";
    static constexpr const char* OnPickUpWeaponItem = "ON_PICK_UP_WEAPON_ITEM";
    static constexpr const char* OnLeaderboardPlayerInfoChanged = "On_OnLeaderboardPlayerInfoChanged";
    static constexpr const char* OnUnlockMapByCost = "On_OnUnlockMapByCost";
    static constexpr const char* OnSelectedMapChanged = "On_OnSelectedMapChanged";
    static constexpr const char* OnGameFinish = "On_Game_Finish";
    static constexpr const char* OnUnlockNumChanged = "On_Unlock_Num_Changed";
    static constexpr const char* OnPlayerDamaged = "On_Player_Damaged";
    static constexpr const char* OnCommonRecommentedIconChanged = "On_CommonRecommented_IconChanged";
};

}  // namespace rv
