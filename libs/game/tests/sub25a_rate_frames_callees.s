# Stand-ins of the rate and frame queries' callees at their guest addresses:
# the frame getters read fixed words of the joint; the walk over animation
# states appends its arguments to a log at 0x80700000 (cursor word first).
        .text
        .globl  lbGetJObjCurrFrame, lbGetJObjEndFrame
        .org    0xD40
lbGetJObjCurrFrame:
        lfs     %f1, 0x60(%r3)
        blr
        .org    0xDCC
lbGetJObjEndFrame:
        lfs     %f1, 0x64(%r3)
        blr
