# The debug-menu scene's OnEnter as the guest has it, written from its steps
# (the menu description's load at 0x801A6348, the patch site).
        .text
        .globl  gm_Scene_DebugMenu_OnEnter
gm_Scene_DebugMenu_OnEnter:             # 0x801A632C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3               # the enter data
        bl      un_802FF710             # the camera
        bl      un_802FF6A0             # 0x801A6344: the light
        lwz     %r3, 0(%r31)            # 0x801A6348: the patch site
        li      %r4, 0                  # 0x801A634C
        li      %r5, 10
        li      %r6, 10
        bl      un_80304168
        bl      un_80302DF0             # 0x801A635C
        lwz     %r4, 4(%r31)            # 0x801A6360
        bl      un_80302DF8
        lwz     %r0, 28(%r1)            # 0x801A6368
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
