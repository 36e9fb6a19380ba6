/*
 * Prepares the machine the material tests run on. A static table pairs guest material functions
 * with the functions they call, and the constructor hands it to plant_calls once the TEV
 * compiler's code and data are loaded. It then stubs the texture, animation and class-info
 * callees, so the tests look at the calls made to them, and a test that needs an answer puts its
 * own lambda over the stub.
 */
#include "sub10_materials.h"

namespace korv::game::sub10 {

namespace {

const std::vector<CallSites>& material_call_sites() {
  using namespace mo;
  using namespace to;
  using namespace eng;
  // A callee stands once in a list however many sites call it: memcpy is listed once under
  // MObjLoad, though the load test finds two return offsets for it. TUL_MObjRemove, which goes
  // through class slots, has no entry.
  static const std::vector<CallSites> sites{
      {TUL_MObjRemoveAnimByFlags, {TUL_AObjRemove, TUL_TObjRemoveAnimAll}},
      {TUL_MObjAddAnim, {TUL_AObjRemove, TUL_AObjLoadDesc, TUL_TObjAddAnimAll}},
      {TUL_MObjReqAnimByFlags, {TUL_AObjReqAnim, TUL_TObjReqAnimAllByFlags}},
      {TUL_MObjReqAnim, {TUL_AObjReqAnim, TUL_TObjReqAnimAllByFlags}},
      {TUL_MObjAnim, {TUL_AObjInterpretAnim, TUL_TObjAnimAll}},
      {MObjLoad, {TUL_TObjLoadDesc, TUL_MaterialAlloc, memcpy, tulAllocMemPiece}},
      {TUL_MObjLoadDesc, {tulSearchClassInfo, tulNew, assert_, TUL_MObjAlloc, TUL_MObjCompileTev}},
      {MObjMakeTExp,
       {assert_, at::TUL_TExpTev, at::TUL_TExpOrder, at::TUL_TExpColorOp, at::TUL_TExpColorIn, at::TUL_TExpAlphaOp,
        at::TUL_TExpAlphaIn, at::TUL_TExpCnst, at::TUL_TExpGetType}},
      {TUL_MObjCompileTev, {at::TUL_TExpFreeTevDesc, at::TUL_TExpFreeList, TUL_TObjAssignResources, at::TUL_TExpCompile}},
      {MObjSetupTev, {assert_, at::TUL_TExpSetupTev, TUL_TObjSetupVolatileTev}},
      {TUL_MObjSetup,
       {st::TUL_StateInitTev, st::TUL_SetMaterialColor, st::TUL_SetMaterialShininess, TUL_TObjSetup,
        TUL_TObjSetupTextureCoordGen, st::TUL_SetupRenderModeWithCustomPE}},
      {TUL_MObjUnset, {TUL_TObjSetup}},
      {TUL_MObjSetToonTextureImage, {TUL_TObjLoadDesc, OSReport, assert_}},
      {TUL_MObjAlloc, {tulNew, assert_}},
      {TUL_MaterialAlloc, {tulAllocMemPiece, assert_, at::memset}},
      {TUL_MObjAddShadowTexture, {assert_}},
      {MObjRelease, {TUL_AObjRemove, tulFreeMemPiece, TUL_TObjRemoveAll, at::TUL_TExpFreeTevDesc, at::TUL_TExpFreeList}},
      {MObjInfoInit, {tulInitClassInfo}},
  };
  return sites;
}

}  // namespace

MaterialMachine::MaterialMachine() {
  load_tev_compiler_code(m.cpu());
  put_tev_compiler_data(m.cpu());
  plant_calls(m.cpu(), material_call_sites());
  stub_pieces(m.engine());
  using namespace to;
  // These stubs set no result, so a test that uses a returned pointer must stub the function again
  // after construction. The TExp functions are not among them; the release test stubs the two it
  // expects.
  for (const u32 f : {TUL_TObjRemoveAnimAll, TUL_TObjAddAnimAll, TUL_TObjReqAnimAllByFlags, TUL_TObjAnimAll,
                      TUL_TObjLoadDesc, TUL_TObjSetupTextureCoordGen, TUL_TObjSetupVolatileTev, TUL_TObjAssignResources,
                      TUL_TObjSetup, TUL_TObjRemoveAll, eng::TUL_AObjRemove, eng::TUL_AObjLoadDesc, eng::TUL_AObjReqAnim,
                      eng::TUL_AObjInterpretAnim, eng::tulInitClassInfo})
    m.engine().stub(f);
}

}  // namespace korv::game::sub10
