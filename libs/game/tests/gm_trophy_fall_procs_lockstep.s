# The trophy fall's layer proc, scene model proc, descent proc, fighter
# set-up and model camera proc at their guest addresses, written from their
# steps: the fade and trail counters with their signed compares and clamps,
# the descent's single-precision step from an ordered compare, the fighter's
# rescale through a saved f31, and the end of the scene at an equal frame.
        .globl  fn_801A6664
        .text
        .set    BASE, 0x801A6664
        .include "sub24d_guest.inc"

        # %r0 := 1 when the word at \off(%r4) is 0, else 0; stored back
        .macro  toggle off
        lwz     %r0, \off(%r4)
        cntlzw  %r0, %r0
        srwi    %r0, %r0, 5
        stw     %r0, \off(%r4)
        .endm

        # sprite %r3 at x 60.0, y 0.0
        .macro  place_sprite
        lis     %r0, 0x4270
        stw     %r0, 0x10(%r3)
        li      %r0, 0
        stw     %r0, 0x14(%r3)
        .endm

        # a sprite of layer GObj \layer(%r4) with image list \list(%r4)
        .macro  add_sprite layer, list
        lwz     %r3, \layer(%r4)
        addi    %r4, %r4, \list
        li      %r5, 0
        li      %r6, 0
        li      %r7, 0x80
        li      %r8, 0
        bl      TUL_SObjLib_803A477C
        .endm

start:
fn_801A6664:
        enter   8
        lwz     %r3, 0x28(%r3)
        bl      TUL_JObjAnimAll
        lis     %r4, 0x804D
        lwz     %r0, 0x6758(%r4)
        cmpwi   %r0, 0
        beq     5f
        lwz     %r3, 0x6754(%r4)
        lwz     %r3, 0x28(%r3)
        bl      TUL_SObjLib_803A4740
        lis     %r4, 0x804D
        lwz     %r0, 0x675C(%r4)
        mulli   %r0, %r0, 48
        lis     %r3, 0x8048
        addi    %r3, %r3, 0x08F8
        add     %r0, %r3, %r0
        stw     %r0, 0x6760(%r4)
        li      %r0, 0
        stw     %r0, 0x6764(%r4)
        add_sprite 0x6754, 0x6760
        place_sprite
        lis     %r4, 0x804D
        toggle  0x675C
        lwz     %r5, 0x6750(%r4)
        cmpwi   %r5, 0
        beq     3f
        cmpwi   %r5, 255
        ble     2f
        addi    %r5, %r5, -6
        b       4f
2:
        addi    %r5, %r5, -3
4:
        stw     %r5, 0x6750(%r4)
        cmpwi   %r5, 0
        bge     3f
        li      %r0, 0
        stw     %r0, 0x6750(%r4)
3:
        lwz     %r5, 0x6750(%r4)
        li      %r0, 255
        cmpwi   %r5, 256
        bge     6f
        mr      %r0, %r5
6:
        stb     %r0, 0x3F(%r3)
5:
        lis     %r4, 0x804D
        lwz     %r0, 0x6780(%r4)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r5, 0x6790(%r4)
        cmpwi   %r5, 0
        beq     7f
        addi    %r5, %r5, -1
        stw     %r5, 0x6790(%r4)
        b       9f
7:
        li      %r0, 7
        stw     %r0, 0x6790(%r4)
        lwz     %r3, 0x677C(%r4)
        lwz     %r3, 0x28(%r3)
        bl      TUL_SObjLib_803A4740
        lis     %r4, 0x804D
        lwz     %r0, 0x6784(%r4)
        mulli   %r0, %r0, 24
        lis     %r3, 0x8048
        addi    %r3, %r3, 0x09D0
        add     %r0, %r3, %r0
        stw     %r0, 0x6788(%r4)
        li      %r0, 0
        stw     %r0, 0x678C(%r4)
        add_sprite 0x677C, 0x6788
        place_sprite
        lis     %r4, 0x804D
        lbz     %r0, 0x4278(%r4)
        stb     %r0, 0x3C(%r3)
        lbz     %r0, 0x4279(%r4)
        stb     %r0, 0x3D(%r3)
        lbz     %r0, 0x427A(%r4)
        stb     %r0, 0x3E(%r3)
        lwz     %r5, 0x6794(%r4)
        cmpwi   %r5, 189
        bgt     8f
        addi    %r5, %r5, 10
        stw     %r5, 0x6794(%r4)
        cmpwi   %r5, 190
        ble     8f
        li      %r0, 190
        stw     %r0, 0x6794(%r4)
8:
        lwz     %r0, 0x6794(%r4)
        stb     %r0, 0x3F(%r3)
        toggle  0x6784
9:
        leave   8
        pad_to  0x801A6844

fn_801A6844:
        enter   8
        lwz     %r3, 0x28(%r3)
        bl      TUL_JObjAnimAll
        leave   8
        pad_to  0x801A6868

fn_801A6868:
        enter   24
        li      %r3, 0
        addi    %r4, %r1, 12
        bl      Player_LoadPlayerCoords
        lis     %r3, 0x803E
        addi    %r3, %r3, -0x4D38       # the start position
        lfs     %f1, 16(%r1)
        lfs     %f0, 0x10(%r3)          # the stop height
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        lfs     %f2, 4(%r3)             # the start height
        fsubs   %f0, %f0, %f2
        lis     %r0, 0x4396             # 300.0
        stw     %r0, 8(%r1)
        lfs     %f2, 8(%r1)
        fdivs   %f0, %f0, %f2
        fadds   %f0, %f1, %f0
        stfs    %f0, 16(%r1)
        li      %r3, 0
        addi    %r4, %r1, 12
        bl      Player_80032A04
1:
        leave   24
        pad_to  0x801A68D8

gm_801A68D8:
        enter   48
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        bl      gm_GetCurrentSceneEnterData
        li      %r3, 6
        bl      Camera_Init
        bl      lb_8000FCDC
        bl      mpColl_80041C78
        li      %r3, 64
        bl      Ground_801C0378
        li      %r3, 0
        li      %r4, 0
        bl      Stage_802251E8
        bl      Item_80266FA8
        bl      Item_80266FCC
        bl      Stage_8022524C
        bl      efLib_Init
        li      %r3, 0
        bl      efAsync_LoadSync
        bl      ftDemo_ObjAllocInit
        bl      gm_801BEFB0
        lwz     %r4, -0x4F5C(%r13)      # gm_804D6744
        li      %r5, 2
        bl      Player_80036E20
        li      %r3, 0
        bl      Player_80036CF0
        bl      gm_801BEFB0
        mr      %r4, %r3
        li      %r3, 0
        bl      Player_SetPlayerCharacter
        bl      gm_801BEFD0
        mr      %r4, %r3
        li      %r3, 0
        bl      Player_SetCostumeId
        li      %r3, 0
        li      %r4, 0
        bl      Player_SetPadPort
        li      %r3, 0
        li      %r4, 2
        bl      Player_SetSlottype
        lfs     %f1, -0x4FD4(%r2)       # 0x804DAA0C
        li      %r3, 0
        bl      Player_SetFacingDirection
        lis     %r4, 0x803E
        addi    %r4, %r4, -0x4D38
        li      %r3, 0
        bl      Player_80032768
        li      %r3, 0
        li      %r4, 7
        bl      Player_80036F34
        li      %r3, 0
        bl      Player_GetEntity
        mr      %r31, %r3
        stw     %r3, -0x4F54(%r13)      # gm_804D674C
        lwz     %r3, 0x28(%r31)
        lfs     %f1, -0x4FCC(%r2)       # 0x804DAA14
        bl      lb_8000BA0C
        mr      %r3, %r31
        lis     %r4, 0x801A
        addi    %r4, %r4, 0x6868
        li      %r5, 4
        bl      TUL_GObj_SetupProc
        li      %r3, 0
        li      %r4, 1
        bl      Player_GetEntityAtIndex
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 0x28(%r3)
        lfs     %f1, -0x4FCC(%r2)       # 0x804DAA14
        bl      lb_8000BA0C
1:
        li      %r3, 0
        bl      Player_80032BB0
        fmr     %f31, %f1
        bl      gm_801BEFB0
        lfs     %f0, -0x4FD4(%r2)
        fdivs   %f0, %f0, %f31
        slwi    %r0, %r3, 2
        lis     %r4, 0x803E
        addi    %r4, %r4, -0x4D14
        lfsx    %f1, %r4, %r0
        fmuls   %f1, %f0, %f1
        li      %r3, 0
        bl      Player_SetScale
        lfd     %f31, 40(%r1)
        lwz     %r31, 36(%r1)
        leave   48
        pad_to  0x801A6B6C

fn_801A6B6C:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x28(%r3)
        bl      TUL_CObjAnim
        lwz     %r3, 0x28(%r31)
        lwz     %r3, 0x84(%r3)
        lfs     %f1, 4(%r3)
        lfs     %f0, 0xC(%r3)
        fcmpu   %cr0, %f1, %f0
        bne     9f
        li      %r3, 0
        bl      Player_80031EBC
        .irp    off, 0x6768, 0x6778, 0x6754, 0x676C, 0x677C
        lwz     %r3, \off - 0xB6A0(%r13)
        bl      TUL_GObjFree
        .endr
        li      %r3, 3
        bl      mn_8022F0F0
        .irp    off, 0x0964, 0x097C, 0x0994, 0x09AC
        lis     %r3, 0x8048
        lwz     %r3, \off(%r3)
        bl      TUL_Free
        .endr
        bl      gm_801A7B00
        mr      %r3, %r31
        bl      TUL_GObjFree
9:
        lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x801A6C30
