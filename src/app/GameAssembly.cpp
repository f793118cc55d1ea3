/*
 * Fills the global registries with the game's kinds of system and component and declares the
 * game's own command-line flag. Register is the single entry point: its first call runs three
 * helpers, one per registry, and later calls return at once. The helpers call registration
 * functions defined in the kinds' own files, so nothing here knows what a kind does, only its name
 * and which registry it belongs to. Listing order carries meaning for systems and none for
 * component updates. Code that creates these kinds by name, or relies on the mission flag, has to
 * come after Register.
 */
#include "app/GameAssembly.h"

#include <charconv>

#include "platform/app/GameFlags.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SystemRegistry.h"

namespace rv {

// Each kind's file defines its registration function (RV_SYSTEM_KIND, RV_COMPONENT_KIND).
void RegisterSystemKind_StorageSystem(SystemRegistry&);
// These declarations stand in for a header, so the compiler can't compare them with the
// definitions. A wrong name or parameter type still compiles here as a declaration of some other
// function and shows up at link time as an undefined symbol. They also have to stay in namespace
// rv, outside the unnamed namespace further down: declared in there they would have internal
// linkage and no longer refer to the functions defined in the kinds' files.
void RegisterSystemKind_ArchiveDataSystem(SystemRegistry&);
void RegisterSystemKind_Economy(SystemRegistry&);
void RegisterSystemKind_InputSystem(SystemRegistry&);
void RegisterSystemKind_PointerCursor(SystemRegistry&);
void RegisterSystemKind_UISystem(SystemRegistry&);
void RegisterSystemKind_FrameCounter(SystemRegistry&);
void RegisterSystemKind_PhysicsWorld(SystemRegistry&);
void RegisterSystemKind_NavigationSystem(SystemRegistry&);
void RegisterSystemKind_AnimationSystem(SystemRegistry&);
void RegisterSystemKind_AudioSystem(SystemRegistry&);
// The autoplay pair, this system and the Autoplayer component, is registered like the rest, with
// no preprocessor condition or flag around either call. A build that contains this listing
// therefore knows both kinds.
void RegisterSystemKind_AutoplayAttacher(SystemRegistry&);
void RegisterSystemKind_LaunchOptions(SystemRegistry&);
void RegisterSystemKind_LinkOpener(SystemRegistry&);
// Declared ahead of the services, yet called after them in RegisterSystems. The order of
// declarations has no effect; the order of the calls is what counts, so move a system there and
// not here.
void RegisterSystemKind_RenderSystem(SystemRegistry&);
void RegisterSystemKind_GameServiceSystem(SystemRegistry&);
void RegisterSystemKind_PlayGamesServicesManager(SystemRegistry&);
void RegisterSystemKind_AdService(SystemRegistry&);
void RegisterSystemKind_RemoteConfig(SystemRegistry&);
void RegisterSystemKind_Analytics(SystemRegistry&);

// Component kinds follow the same pattern with the other registry as parameter. Calling the
// functions by name also gives the linker a reference to each kind's object file. If the kinds
// come from a static library, an object file that nothing refers to would be left out of the
// program, and its kind with it.
void RegisterComponentKind_Animator(ComponentRegistry&);
void RegisterComponentKind_AudioListener(ComponentRegistry&);
void RegisterComponentKind_AudioSource(ComponentRegistry&);
void RegisterComponentKind_TouchButton(ComponentRegistry&);
void RegisterComponentKind_VirtualJoystick(ComponentRegistry&);
void RegisterComponentKind_NavAgent(ComponentRegistry&);
void RegisterComponentKind_NavMeshConfig(ComponentRegistry&);
void RegisterComponentKind_OffMeshLink(ComponentRegistry&);
void RegisterComponentKind_BoxCollider(ComponentRegistry&);
void RegisterComponentKind_CapsuleCollider(ComponentRegistry&);
void RegisterComponentKind_CharacterController(ComponentRegistry&);
void RegisterComponentKind_MeshCollider(ComponentRegistry&);
void RegisterComponentKind_Rigidbody(ComponentRegistry&);
void RegisterComponentKind_SphereCollider(ComponentRegistry&);
void RegisterComponentKind_Camera(ComponentRegistry&);
void RegisterComponentKind_Light(ComponentRegistry&);
void RegisterComponentKind_LineRenderer(ComponentRegistry&);
void RegisterComponentKind_MeshRenderer(ComponentRegistry&);
void RegisterComponentKind_ParticleSystem(ComponentRegistry&);
void RegisterComponentKind_RenderSettings(ComponentRegistry&);
void RegisterComponentKind_TrailRenderer(ComponentRegistry&);
void RegisterComponentKind_Vignette(ComponentRegistry&);
void RegisterComponentKind_Button(ComponentRegistry&);
void RegisterComponentKind_Canvas(ComponentRegistry&);
void RegisterComponentKind_EventSystem(ComponentRegistry&);
void RegisterComponentKind_Image(ComponentRegistry&);
void RegisterComponentKind_InputField(ComponentRegistry&);
void RegisterComponentKind_RawImage(ComponentRegistry&);
void RegisterComponentKind_RectTransform(ComponentRegistry&);
void RegisterComponentKind_ScrollView(ComponentRegistry&);
void RegisterComponentKind_Text(ComponentRegistry&);
// Kinds from here on belong to the game and not to the platform layer; RegisterComponents draws
// the same line between its platform and core groups. The declarations follow the calls' grouping
// for the most part, which makes it easy to compare the two lists by eye when a kind is added or
// removed.
void RegisterComponentKind_AudioManager(ComponentRegistry&);
void RegisterComponentKind_AutoDestruct(ComponentRegistry&);
void RegisterComponentKind_DestroyOnParticlesDone(ComponentRegistry&);
void RegisterComponentKind_InputManager(ComponentRegistry&);
void RegisterComponentKind_KeepInPlayArea(ComponentRegistry&);
void RegisterComponentKind_LoaderScript(ComponentRegistry&);
void RegisterComponentKind_PoolVisualizer(ComponentRegistry&);
void RegisterComponentKind_CameraScript(ComponentRegistry&);
void RegisterComponentKind_SkyboxCameraScript(ComponentRegistry&);
void RegisterComponentKind_SceneLightMapSetting(ComponentRegistry&);
void RegisterComponentKind_MedalsManager(ComponentRegistry&);
void RegisterComponentKind_ApacheRocket(ComponentRegistry&);
void RegisterComponentKind_AreaDamage(ComponentRegistry&);
void RegisterComponentKind_Destructible(ComponentRegistry&);
void RegisterComponentKind_DestructibleBuilding(ComponentRegistry&);
void RegisterComponentKind_Grenade(ComponentRegistry&);
void RegisterComponentKind_Missile(ComponentRegistry&);
void RegisterComponentKind_F22Missile(ComponentRegistry&);
void RegisterComponentKind_Projectile(ComponentRegistry&);
void RegisterComponentKind_DefaultBullet(ComponentRegistry&);
void RegisterComponentKind_Rocket(ComponentRegistry&);
void RegisterComponentKind_Shell(ComponentRegistry&);
void RegisterComponentKind_Bomb(ComponentRegistry&);
void RegisterComponentKind_Boss(ComponentRegistry&);
void RegisterComponentKind_Character(ComponentRegistry&);
void RegisterComponentKind_CharacterAnimationEventCatcher(ComponentRegistry&);
void RegisterComponentKind_CharacterBossInput(ComponentRegistry&);
void RegisterComponentKind_CharacterEnemyInput(ComponentRegistry&);
void RegisterComponentKind_CharacterInputController(ComponentRegistry&);
void RegisterComponentKind_CharacterMotor(ComponentRegistry&);
void RegisterComponentKind_CharacterUserInput(ComponentRegistry&);
void RegisterComponentKind_Enemy(ComponentRegistry&);
void RegisterComponentKind_EnemyRagdoll(ComponentRegistry&);
void RegisterComponentKind_Jetpack(ComponentRegistry&);
void RegisterComponentKind_PrimitiveRig(ComponentRegistry&);
void RegisterComponentKind_Ravozi(ComponentRegistry&);
void RegisterComponentKind_Car(ComponentRegistry&);
void RegisterComponentKind_CarAIController(ComponentRegistry&);
void RegisterComponentKind_CarRoute(ComponentRegistry&);
void RegisterComponentKind_CarSound(ComponentRegistry&);
void RegisterComponentKind_CarUserController(ComponentRegistry&);
void RegisterComponentKind_EmptyVehicleController(ComponentRegistry&);
void RegisterComponentKind_Skidmarks(ComponentRegistry&);
void RegisterComponentKind_Vehicle(ComponentRegistry&);
void RegisterComponentKind_VehicleDamageEffect(ComponentRegistry&);
void RegisterComponentKind_VehicleInputController(ComponentRegistry&);
void RegisterComponentKind_AnimationScript(ComponentRegistry&);
void RegisterComponentKind_BaseScript(ComponentRegistry&);
void RegisterComponentKind_BulletScript(ComponentRegistry&);
void RegisterComponentKind_ChargeTarget(ComponentRegistry&);
void RegisterComponentKind_ControllerScript(ComponentRegistry&);
void RegisterComponentKind_Cover(ComponentRegistry&);
void RegisterComponentKind_CoverFinderScript(ComponentRegistry&);
void RegisterComponentKind_CoverNodeScript(ComponentRegistry&);
void RegisterComponentKind_Dodge(ComponentRegistry&);
void RegisterComponentKind_ExplosionScript(ComponentRegistry&);
void RegisterComponentKind_FlankBehaviour(ComponentRegistry&);
void RegisterComponentKind_GrenadeScript(ComponentRegistry&);
void RegisterComponentKind_GunScript(ComponentRegistry&);
void RegisterComponentKind_HealthScript(ComponentRegistry&);
void RegisterComponentKind_HitBox(ComponentRegistry&);
void RegisterComponentKind_InvestigateSound(ComponentRegistry&);
void RegisterComponentKind_MoveToTransform(ComponentRegistry&);
void RegisterComponentKind_NavmeshInterface(ComponentRegistry&);
void RegisterComponentKind_Parkour(ComponentRegistry&);
void RegisterComponentKind_Patrol(ComponentRegistry&);
void RegisterComponentKind_RotateToAimGunScript(ComponentRegistry&);
void RegisterComponentKind_RunAwayFromGrenade(ComponentRegistry&);
void RegisterComponentKind_Search(ComponentRegistry&);
void RegisterComponentKind_Skirmish(ComponentRegistry&);
void RegisterComponentKind_SoundScript(ComponentRegistry&);
void RegisterComponentKind_SpawnerScript(ComponentRegistry&);
void RegisterComponentKind_Stagger(ComponentRegistry&);
void RegisterComponentKind_SuppressBehaviour(ComponentRegistry&);
void RegisterComponentKind_TacticalNavLink(ComponentRegistry&);
void RegisterComponentKind_TargetScript(ComponentRegistry&);
void RegisterComponentKind_ThrowGrenade(ComponentRegistry&);
void RegisterComponentKind_Wander(ComponentRegistry&);
// armed vehicles
void RegisterComponentKind_Tank(ComponentRegistry&);
// Armed vehicles and aircraft come in threes: the machine itself, a controller with AI in its name
// and one with User. Tank, MammothTank, Turret and MissileTurret make twelve lines here, and
// Helicopter, Apache, F22 and Hind make twelve more below. A new machine built the same way needs
// three declarations and three calls.
void RegisterComponentKind_TankAIController(ComponentRegistry&);
void RegisterComponentKind_TankUserController(ComponentRegistry&);
void RegisterComponentKind_MammothTank(ComponentRegistry&);
void RegisterComponentKind_MammothTankAIController(ComponentRegistry&);
void RegisterComponentKind_MammothTankUserController(ComponentRegistry&);
void RegisterComponentKind_Turret(ComponentRegistry&);
void RegisterComponentKind_TurretAIController(ComponentRegistry&);
void RegisterComponentKind_TurretUserController(ComponentRegistry&);
void RegisterComponentKind_MissileTurret(ComponentRegistry&);
void RegisterComponentKind_MissileTurretAIController(ComponentRegistry&);
void RegisterComponentKind_MissileTurretUserController(ComponentRegistry&);
// aircraft
void RegisterComponentKind_Helicopter(ComponentRegistry&);
void RegisterComponentKind_HelicopterAIController(ComponentRegistry&);
void RegisterComponentKind_HelicopterUserController(ComponentRegistry&);
void RegisterComponentKind_Apache(ComponentRegistry&);
void RegisterComponentKind_ApacheAIController(ComponentRegistry&);
void RegisterComponentKind_ApacheUserController(ComponentRegistry&);
void RegisterComponentKind_F22(ComponentRegistry&);
void RegisterComponentKind_F22AIController(ComponentRegistry&);
void RegisterComponentKind_F22UserController(ComponentRegistry&);
void RegisterComponentKind_Hind(ComponentRegistry&);
void RegisterComponentKind_HindAIController(ComponentRegistry&);
void RegisterComponentKind_HindUserController(ComponentRegistry&);
void RegisterComponentKind_BossActivationTrigger(ComponentRegistry&);
void RegisterComponentKind_Mission(ComponentRegistry&);
void RegisterComponentKind_PickUp(ComponentRegistry&);
void RegisterComponentKind_PickUpSpinner(ComponentRegistry&);
void RegisterComponentKind_Spawner(ComponentRegistry&);
void RegisterComponentKind_AchievementsOverviewPanel(ComponentRegistry&);
void RegisterComponentKind_ArrowColor(ComponentRegistry&);
void RegisterComponentKind_DamageIndicator(ComponentRegistry&);
void RegisterComponentKind_HitMarker(ComponentRegistry&);
void RegisterComponentKind_CashManager(ComponentRegistry&);
void RegisterComponentKind_Change(ComponentRegistry&);
void RegisterComponentKind_EndGamePanel(ComponentRegistry&);
void RegisterComponentKind_GameOverPanel(ComponentRegistry&);
void RegisterComponentKind_GamePanel(ComponentRegistry&);
void RegisterComponentKind_Jiantou(ComponentRegistry&);
void RegisterComponentKind_Map(ComponentRegistry&);
void RegisterComponentKind_MapIcon(ComponentRegistry&);
void RegisterComponentKind_MenuChangePlayer(ComponentRegistry&);
void RegisterComponentKind_MenuPanel(ComponentRegistry&);
void RegisterComponentKind_Minimap(ComponentRegistry&);
void RegisterComponentKind_MinimapIcon(ComponentRegistry&);
void RegisterComponentKind_MissionChoicePanel(ComponentRegistry&);
void RegisterComponentKind_MissionSelectPanel(ComponentRegistry&);
void RegisterComponentKind_ObjectiveMarker(ComponentRegistry&);
void RegisterComponentKind_ResultsPanel(ComponentRegistry&);
void RegisterComponentKind_SaveNotice(ComponentRegistry&);
void RegisterComponentKind_ShopItemIndex(ComponentRegistry&);
void RegisterComponentKind_ShopPanel(ComponentRegistry&);
void RegisterComponentKind_ShopPreview(ComponentRegistry&);
// The spelling is part of the function's name. It has to be the same letter for letter here, in
// the call below and in the kind's own file, so a rename is one change made in all these places
// together.
void RegisterComponentKind_SlefRotate(ComponentRegistry&);
void RegisterComponentKind_UIFinish(ComponentRegistry&);
void RegisterComponentKind_XGradient(ComponentRegistry&);
void RegisterComponentKind_XLocalize(ComponentRegistry&);
void RegisterComponentKind_XTweenAlpha(ComponentRegistry&);
void RegisterComponentKind_XTweenBlink(ComponentRegistry&);
void RegisterComponentKind_XTweenColor(ComponentRegistry&);
void RegisterComponentKind_XTweenFOV(ComponentRegistry&);
void RegisterComponentKind_XTweenHeight(ComponentRegistry&);
void RegisterComponentKind_XTweenPosition(ComponentRegistry&);
void RegisterComponentKind_XTweenRotation(ComponentRegistry&);
void RegisterComponentKind_XTweenScale(ComponentRegistry&);
void RegisterComponentKind_XTweenSize(ComponentRegistry&);
void RegisterComponentKind_XTweenTransform(ComponentRegistry&);
void RegisterComponentKind_XTweenTransformCamera(ComponentRegistry&);
void RegisterComponentKind_XTweenWidth(ComponentRegistry&);
void RegisterComponentKind_LeaderBoard(ComponentRegistry&);
void RegisterComponentKind_LeaderBoardItem(ComponentRegistry&);
void RegisterComponentKind_SelfProfile(ComponentRegistry&);
void RegisterComponentKind_ChangeHeadPlane(ComponentRegistry&);
void RegisterComponentKind_HeadIconItem(ComponentRegistry&);
void RegisterComponentKind_LoadingGame(ComponentRegistry&);
void RegisterComponentKind_InterfaceScript(ComponentRegistry&);
void RegisterComponentKind_LevelScript(ComponentRegistry&);
void RegisterComponentKind_StartUpCode(ComponentRegistry&);
void RegisterComponentKind_TriggerInterface(ComponentRegistry&);
void RegisterComponentKind_Autoplayer(ComponentRegistry&);
// battle mode
void RegisterComponentKind_GameControllerCopy(ComponentRegistry&);
// The battle mode kinds are declared in one block but called in two groups, the controller side
// first and then the battle screen with its HUD.
void RegisterComponentKind_CaptainScript(ComponentRegistry&);
void RegisterComponentKind_CommandCenter(ComponentRegistry&);
void RegisterComponentKind_FlankingRoute(ComponentRegistry&);
void RegisterComponentKind_FormationFollower(ComponentRegistry&);
void RegisterComponentKind_SquadMemberSetter(ComponentRegistry&);
void RegisterComponentKind_BattleMainUI(ComponentRegistry&);
void RegisterComponentKind_GamePanel1(ComponentRegistry&);
// settings, daily reward and prize wheel
void RegisterSystemKind_WallClock(SystemRegistry&);
// WallClock and ScreenSystem are systems although component declarations surround them. The
// parameter type decides where a function belongs: these two take a SystemRegistry and are called
// at the end of RegisterSystems.
void RegisterSystemKind_ScreenSystem(SystemRegistry&);
void RegisterComponentKind_OptionsPanel(ComponentRegistry&);
void RegisterComponentKind_SettingsPanel(ComponentRegistry&);
void RegisterComponentKind_DailyRewardSystem(ComponentRegistry&);
void RegisterComponentKind_LuckDraw(ComponentRegistry&);
void RegisterComponentKind_LuckDrawItem(ComponentRegistry&);
void RegisterComponentKind_LuckDrawPlane(ComponentRegistry&);
void RegisterComponentKind_DailyBonus(ComponentRegistry&);
void RegisterComponentKind_AdServicesManager(ComponentRegistry&);
void RegisterComponentKind_RemoteConfigManager(ComponentRegistry&);
void RegisterComponentKind_PromotionGameManager(ComponentRegistry&);
void RegisterComponentKind_MoreGamesControllerFull(ComponentRegistry&);
void RegisterComponentKind_CrashReportInit(ComponentRegistry&);
void RegisterComponentKind_AdvertScreen(ComponentRegistry&);
void RegisterComponentKind_AdHighlyRecommented(ComponentRegistry&);
void RegisterComponentKind_AdHighlyRecommentedinPause(ComponentRegistry&);
void RegisterComponentKind_HighRecommentInLoading(ComponentRegistry&);
// Adding a kind takes two edits, a declaration in this list and a call in the matching helper
// below. A call without a declaration doesn't compile, and a call without a definition doesn't
// link. A declaration without a call does neither: the program builds and the kind is simply not
// registered, so check the call first when a kind can't be created by name.
void RegisterComponentKind_AdsPromotionIcon(ComponentRegistry&);

namespace {

// The frame's systems in the order their phase hooks run (each also carries its order number;
// systems with one number run in the order listed here).
void RegisterSystems(SystemRegistry& systems) {
    // the preference store first: every system below may read preferences while it installs
    RegisterSystemKind_StorageSystem(systems);
    // the typed accessors over the store, before anything reads the progress
    RegisterSystemKind_ArchiveDataSystem(systems);
    // cash and stock, read from the accessors above
    RegisterSystemKind_Economy(systems);
    // raw device state, then the UI events that read it
    RegisterSystemKind_InputSystem(systems);
    // Two things settle the order of systems: the order number first, then the place in this
    // listing. Taking made-up numbers, if A, B and C were listed in that order with 10, 20 and 10,
    // they would run as A, C, B. Moving a line therefore changes the order of the hooks only among
    // systems that share a number; to move a system past one with a different number, change the
    // number in its own file.
    RegisterSystemKind_PointerCursor(systems);
    RegisterSystemKind_UISystem(systems);
    RegisterSystemKind_FrameCounter(systems);
    // fixed steps, then trigger and collision callbacks
    RegisterSystemKind_PhysicsWorld(systems);
    // Stands between physics and animation in the listing. The comments on its neighbours describe
    // phases of the frame, which come from the order numbers, so don't read this line's place
    // alone as proof of when navigation runs.
    RegisterSystemKind_NavigationSystem(systems);
    // after Update and the sequences, before LateUpdate
    RegisterSystemKind_AnimationSystem(systems);
    RegisterSystemKind_AudioSystem(systems);
    // these three share the services order, so this listing decides: the autoplayer is
    RegisterSystemKind_AutoplayAttacher(systems);
    // attached to a level before the launch options start a mission on it
    RegisterSystemKind_LaunchOptions(systems);
    // Third of the group that shares the services order, so its hooks follow those of the
    // autoplayer's attacher and the launch options. Inserting a system with the same number
    // between these lines would put it in the middle of that sequence.
    RegisterSystemKind_LinkOpener(systems);
    // the game service before the game's manager of it, which takes it while installing
    RegisterSystemKind_GameServiceSystem(systems);
    RegisterSystemKind_PlayGamesServicesManager(systems);
    // the game's own adverts, the remote configuration and the analytics file
    RegisterSystemKind_AdService(systems);
    // RemoteConfig and AdService are systems. RemoteConfigManager and AdServicesManager,
    // registered with the components, are separate kinds with their own functions; registering one
    // of a pair doesn't register the other.
    RegisterSystemKind_RemoteConfig(systems);
    // Like the other services, this one comes well after the preference store and the progress
    // accessors, so it may read both while it installs. Keep that true when regrouping the list.
    RegisterSystemKind_Analytics(systems);
    // last: draws the frame the others made
    RegisterSystemKind_RenderSystem(systems);
    // settings, daily reward and prize wheel
    RegisterSystemKind_WallClock(systems);
    // These last two are listed after the render system. By the rule for this function, that puts
    // their hooks behind the drawing only if they carry the same order number as it does; with a
    // lower number they run before it in spite of their place here.
    RegisterSystemKind_ScreenSystem(systems);
}

// Every component kind a template, a scene or the game can create by name, by layer. Their
// Update order is creation order, not this listing.
void RegisterComponents(ComponentRegistry& components) {
    // platform
    RegisterComponentKind_Animator(components);
    // Lines in this function can be regrouped without changing the order in which components
    // update, unlike those in RegisterSystems. The headings are for the reader only. What has to
    // hold is that each declared kind is called, and called once, as is the case now.
    RegisterComponentKind_AudioListener(components);
    RegisterComponentKind_AudioSource(components);
    RegisterComponentKind_TouchButton(components);
    RegisterComponentKind_VirtualJoystick(components);
    RegisterComponentKind_NavAgent(components);
    RegisterComponentKind_NavMeshConfig(components);
    RegisterComponentKind_OffMeshLink(components);
    RegisterComponentKind_BoxCollider(components);
    RegisterComponentKind_CapsuleCollider(components);
    // CharacterController belongs to the platform group, next to the colliders and the rigid body.
    // Character, CharacterMotor and CharacterInputController in the characters group are kinds of
    // their own, so use the full name when looking for one of them.
    RegisterComponentKind_CharacterController(components);
    RegisterComponentKind_MeshCollider(components);
    RegisterComponentKind_Rigidbody(components);
    RegisterComponentKind_SphereCollider(components);
    RegisterComponentKind_Camera(components);
    RegisterComponentKind_Light(components);
    RegisterComponentKind_LineRenderer(components);
    RegisterComponentKind_MeshRenderer(components);
    RegisterComponentKind_ParticleSystem(components);
    RegisterComponentKind_RenderSettings(components);
    RegisterComponentKind_TrailRenderer(components);
    RegisterComponentKind_Vignette(components);
    RegisterComponentKind_Button(components);
    RegisterComponentKind_Canvas(components);
    RegisterComponentKind_EventSystem(components);
    RegisterComponentKind_Image(components);
    RegisterComponentKind_InputField(components);
    RegisterComponentKind_RawImage(components);
    RegisterComponentKind_RectTransform(components);
    RegisterComponentKind_ScrollView(components);
    RegisterComponentKind_Text(components);

    // core
    RegisterComponentKind_AudioManager(components);
    RegisterComponentKind_AutoDestruct(components);
    RegisterComponentKind_DestroyOnParticlesDone(components);
    // InputManager is a component, created by name like the others here, and not the InputSystem
    // that RegisterSystems installs to hold the raw device state.
    RegisterComponentKind_InputManager(components);
    RegisterComponentKind_KeepInPlayArea(components);
    RegisterComponentKind_LoaderScript(components);
    RegisterComponentKind_PoolVisualizer(components);

    // camera
    RegisterComponentKind_CameraScript(components);
    RegisterComponentKind_SkyboxCameraScript(components);
    RegisterComponentKind_SceneLightMapSetting(components);

    // progress
    RegisterComponentKind_MedalsManager(components);

    // combat
    RegisterComponentKind_ApacheRocket(components);
    RegisterComponentKind_AreaDamage(components);
    RegisterComponentKind_Destructible(components);
    RegisterComponentKind_DestructibleBuilding(components);
    RegisterComponentKind_Grenade(components);
    RegisterComponentKind_Missile(components);
    // Missile and F22Missile are registered separately, as are Rocket and ApacheRocket. The
    // listing expresses no relation between kinds: if one builds on another in its own file, both
    // still need a line here to be created by name.
    RegisterComponentKind_F22Missile(components);
    RegisterComponentKind_Projectile(components);
    RegisterComponentKind_DefaultBullet(components);
    RegisterComponentKind_Rocket(components);
    RegisterComponentKind_Shell(components);
    RegisterComponentKind_Bomb(components);

    // characters
    RegisterComponentKind_Boss(components);
    RegisterComponentKind_Character(components);
    RegisterComponentKind_CharacterAnimationEventCatcher(components);
    RegisterComponentKind_CharacterBossInput(components);
    RegisterComponentKind_CharacterEnemyInput(components);
    RegisterComponentKind_CharacterInputController(components);
    RegisterComponentKind_CharacterMotor(components);
    RegisterComponentKind_CharacterUserInput(components);
    RegisterComponentKind_Enemy(components);
    RegisterComponentKind_EnemyRagdoll(components);
    RegisterComponentKind_Jetpack(components);
    RegisterComponentKind_PrimitiveRig(components);
    RegisterComponentKind_Ravozi(components);

    // vehicles
    RegisterComponentKind_Car(components);
    RegisterComponentKind_CarAIController(components);
    RegisterComponentKind_CarRoute(components);
    RegisterComponentKind_CarSound(components);
    RegisterComponentKind_CarUserController(components);
    RegisterComponentKind_EmptyVehicleController(components);
    RegisterComponentKind_Skidmarks(components);
    RegisterComponentKind_Vehicle(components);
    RegisterComponentKind_VehicleDamageEffect(components);
    RegisterComponentKind_VehicleInputController(components);
    // armed vehicles
    RegisterComponentKind_Tank(components);
    RegisterComponentKind_TankAIController(components);
    RegisterComponentKind_TankUserController(components);
    // Each machine and each of its controllers needs its own call, because a kind is found by its
    // own name. Dropping, say, the MammothTankAIController line would leave MammothTank itself
    // registered, while a template that names that controller would ask for a kind this function
    // never added.
    RegisterComponentKind_MammothTank(components);
    RegisterComponentKind_MammothTankAIController(components);
    RegisterComponentKind_MammothTankUserController(components);
    RegisterComponentKind_Turret(components);
    RegisterComponentKind_TurretAIController(components);
    RegisterComponentKind_TurretUserController(components);
    RegisterComponentKind_MissileTurret(components);
    RegisterComponentKind_MissileTurretAIController(components);
    RegisterComponentKind_MissileTurretUserController(components);
    // aircraft
    RegisterComponentKind_Helicopter(components);
    RegisterComponentKind_HelicopterAIController(components);
    RegisterComponentKind_HelicopterUserController(components);
    RegisterComponentKind_Apache(components);
    RegisterComponentKind_ApacheAIController(components);
    RegisterComponentKind_ApacheUserController(components);
    RegisterComponentKind_F22(components);
    RegisterComponentKind_F22AIController(components);
    RegisterComponentKind_F22UserController(components);
    RegisterComponentKind_Hind(components);
    RegisterComponentKind_HindAIController(components);
    RegisterComponentKind_HindUserController(components);

    // soldiers
    RegisterComponentKind_AnimationScript(components);
    RegisterComponentKind_BaseScript(components);
    RegisterComponentKind_BulletScript(components);
    RegisterComponentKind_ChargeTarget(components);
    RegisterComponentKind_ControllerScript(components);
    RegisterComponentKind_Cover(components);
    RegisterComponentKind_CoverFinderScript(components);
    RegisterComponentKind_CoverNodeScript(components);
    RegisterComponentKind_Dodge(components);
    RegisterComponentKind_ExplosionScript(components);
    RegisterComponentKind_FlankBehaviour(components);
    // Some names in the soldiers group lie close to names elsewhere: GrenadeScript here and
    // Grenade under combat, SpawnerScript here and Spawner under missions. They are different
    // kinds with different functions, so a template or scene has to name exactly the one it means.
    RegisterComponentKind_GrenadeScript(components);
    RegisterComponentKind_GunScript(components);
    RegisterComponentKind_HealthScript(components);
    RegisterComponentKind_HitBox(components);
    RegisterComponentKind_InvestigateSound(components);
    RegisterComponentKind_MoveToTransform(components);
    RegisterComponentKind_NavmeshInterface(components);
    RegisterComponentKind_Parkour(components);
    RegisterComponentKind_Patrol(components);
    RegisterComponentKind_RotateToAimGunScript(components);
    RegisterComponentKind_RunAwayFromGrenade(components);
    RegisterComponentKind_Search(components);
    RegisterComponentKind_Skirmish(components);
    RegisterComponentKind_SoundScript(components);
    RegisterComponentKind_SpawnerScript(components);
    RegisterComponentKind_Stagger(components);
    RegisterComponentKind_SuppressBehaviour(components);
    RegisterComponentKind_TacticalNavLink(components);
    RegisterComponentKind_TargetScript(components);
    RegisterComponentKind_ThrowGrenade(components);
    RegisterComponentKind_Wander(components);

    // missions
    RegisterComponentKind_BossActivationTrigger(components);
    RegisterComponentKind_Mission(components);
    RegisterComponentKind_PickUp(components);
    RegisterComponentKind_PickUpSpinner(components);
    RegisterComponentKind_Spawner(components);

    // ui
    RegisterComponentKind_AchievementsOverviewPanel(components);
    RegisterComponentKind_ArrowColor(components);
    RegisterComponentKind_DamageIndicator(components);
    RegisterComponentKind_HitMarker(components);
    RegisterComponentKind_CashManager(components);
    RegisterComponentKind_Change(components);
    RegisterComponentKind_EndGamePanel(components);
    RegisterComponentKind_GameOverPanel(components);
    RegisterComponentKind_GamePanel(components);
    RegisterComponentKind_Jiantou(components);
    RegisterComponentKind_Map(components);
    // Map with MapIcon and Minimap with MinimapIcon are four separate kinds. Neither pair stands
    // in for the other.
    RegisterComponentKind_MapIcon(components);
    RegisterComponentKind_MenuChangePlayer(components);
    RegisterComponentKind_MenuPanel(components);
    RegisterComponentKind_Minimap(components);
    RegisterComponentKind_MinimapIcon(components);
    RegisterComponentKind_MissionChoicePanel(components);
    RegisterComponentKind_MissionSelectPanel(components);
    RegisterComponentKind_ObjectiveMarker(components);
    RegisterComponentKind_ResultsPanel(components);
    RegisterComponentKind_SaveNotice(components);
    RegisterComponentKind_ShopItemIndex(components);
    RegisterComponentKind_ShopPanel(components);
    RegisterComponentKind_ShopPreview(components);
    RegisterComponentKind_SlefRotate(components);
    RegisterComponentKind_UIFinish(components);
    RegisterComponentKind_XGradient(components);
    RegisterComponentKind_XLocalize(components);
    // The XTween kinds are registered one by one, twelve in all, and there is no general XTween
    // kind among them. A new variant therefore needs its own function and its own line, even if it
    // shares its code with the others.
    RegisterComponentKind_XTweenAlpha(components);
    RegisterComponentKind_XTweenBlink(components);
    RegisterComponentKind_XTweenColor(components);
    RegisterComponentKind_XTweenFOV(components);
    RegisterComponentKind_XTweenHeight(components);
    RegisterComponentKind_XTweenPosition(components);
    RegisterComponentKind_XTweenRotation(components);
    RegisterComponentKind_XTweenScale(components);
    RegisterComponentKind_XTweenSize(components);
    RegisterComponentKind_XTweenTransform(components);
    RegisterComponentKind_XTweenTransformCamera(components);
    RegisterComponentKind_XTweenWidth(components);
    RegisterComponentKind_LeaderBoard(components);
    RegisterComponentKind_LeaderBoardItem(components);
    RegisterComponentKind_SelfProfile(components);
    RegisterComponentKind_ChangeHeadPlane(components);
    RegisterComponentKind_HeadIconItem(components);
    RegisterComponentKind_LoadingGame(components);

    // flow
    RegisterComponentKind_InterfaceScript(components);
    RegisterComponentKind_LevelScript(components);
    RegisterComponentKind_StartUpCode(components);
    RegisterComponentKind_TriggerInterface(components);

    // battle mode: the controller (missions)
    RegisterComponentKind_GameControllerCopy(components);
    RegisterComponentKind_CaptainScript(components);
    RegisterComponentKind_CommandCenter(components);
    RegisterComponentKind_FlankingRoute(components);
    RegisterComponentKind_FormationFollower(components);
    RegisterComponentKind_SquadMemberSetter(components);
    // battle mode: the battle screen and its HUD (ui)
    RegisterComponentKind_BattleMainUI(components);
    // GamePanel1 is not a second registration of GamePanel. The digit is part of the name, and
    // both kinds stay available side by side, GamePanel with the ui kinds above and this one with
    // the battle screen.
    RegisterComponentKind_GamePanel1(components);

    // tooling
    RegisterComponentKind_Autoplayer(components);

    // settings, daily reward and prize wheel
    RegisterComponentKind_OptionsPanel(components);
    // OptionsPanel and SettingsPanel are two kinds, both registered, so removing one as a supposed
    // duplicate would take away a name that templates or scenes may use.
    RegisterComponentKind_SettingsPanel(components);
    RegisterComponentKind_DailyRewardSystem(components);
    RegisterComponentKind_LuckDraw(components);
    RegisterComponentKind_LuckDrawItem(components);
    RegisterComponentKind_LuckDrawPlane(components);
    RegisterComponentKind_DailyBonus(components);
    // services: adverts, promotion, remote configuration, crash reports, and their screens
    RegisterComponentKind_AdServicesManager(components);
    RegisterComponentKind_RemoteConfigManager(components);
    RegisterComponentKind_PromotionGameManager(components);
    RegisterComponentKind_MoreGamesControllerFull(components);
    RegisterComponentKind_CrashReportInit(components);
    RegisterComponentKind_AdvertScreen(components);
    RegisterComponentKind_AdHighlyRecommented(components);
    RegisterComponentKind_AdHighlyRecommentedinPause(components);
    RegisterComponentKind_HighRecommentInLoading(components);
    RegisterComponentKind_AdsPromotionIcon(components);
}

// The game's own command-line flags; `LaunchOptions` reads their values.
void RegisterFlags(GameFlags& flags) {
    // The braces fill one flag description by position: name, placeholder for the value, help
    // text, check. The first three are all string literals, so swapping two of them would still
    // compile and only show in the flag's name or help. The check captures nothing, so its answer
    // depends on the passed text alone and it can be kept and called later. Its return type is
    // spelled out because one return gives a literal and the other a std::string, which the
    // compiler could not deduce as one type.
    flags.Declare({"mission", "N", "boot straight into story mission N", [](const std::string& value) -> std::string {
                       // Starts outside the accepted range on purpose of the check below: when
                       // from_chars fails it leaves n untouched, so a failed parse can't leave a
                       // valid mission number behind.
                       long n = 0;
                       // from_chars ignores the locale, skips no leading blanks and takes no plus
                       // sign, so " 5" and "+5" are both refused. Leading zeros are fine: "007"
                       // gives 7. The end of the text is passed explicitly, so no terminating zero
                       // is needed.
                       const auto parsed = std::from_chars(value.data(), value.data() + value.size(), n);
                       // Both halves are needed. For "12abc" the parse succeeds with 12 but stops
                       // at the a, so the pointer test fails. For an empty value the pointer
                       // already equals the end, and for a number too big for long it also reaches
                       // the end; there the error code is what refuses the value.
                       const bool whole = parsed.ec == std::errc() && parsed.ptr == value.data() + value.size();
                       // Both limits are included: 1 and 30 pass, 0 and 31 do not. "-3" parses as
                       // a whole number and is turned away here. The number is used for this test
                       // and then dropped, so code that reads the flag starts from the text again
                       // and must cope with forms such as "007".
                       if (whole && n >= 1 && n <= 30) return "";
                       // Reached by text that isn't a whole number and by numbers out of range
                       // alike, so one message covers both and quotes the value as it was typed.
                       // The limits are written out a second time here; change them together with
                       // the test above.
                       return "wants a mission number from 1 to 30, got \"" + value + "\"";
                   }});
}

}  // namespace

// Registration is an explicit call and doesn't happen through static constructors in the kinds'
// files. That makes the order of the systems the order written above, where constructors in
// different source files would run in no order the language guarantees.
void GameAssembly::Register() {
    // The flag belongs to the process, like the global registries it guards, and nothing resets
    // it. It is a plain bool without a lock, so the first call should be made from one thread,
    // before others can reach this function.
    static bool registered = false;
    if (registered) return;
    // Set before the work begins, so a registration function that led back here would return at
    // once and not list everything twice. It also means that if one of the calls below threw, a
    // second call would not try again: the registries would keep what had been added up to then.
    registered = true;
    // The three helpers take their registry by reference and fill the global one in place. They
    // don't read each other's results here, so the order that matters lies inside RegisterSystems
    // and not between these calls.
    RegisterSystems(SystemRegistry::Global());
    RegisterComponents(ComponentRegistry::Global());
    // Adds the game's flag to the global set, which puts its name, help and check in one place. A
    // further game flag belongs in RegisterFlags as another Declare call, with a check that
    // explains a bad value in the same way.
    RegisterFlags(GameFlags::Global());
}

}  // namespace rv
