# The joint matrix refresh as a stand-in that does nothing.
        .text
        .globl  TUL_JObjSetupMatrixSub
TUL_JObjSetupMatrixSub:
        blr
