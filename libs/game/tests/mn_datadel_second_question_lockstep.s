# The data deletion screen's second question (erase everything), the whole
# function with its frame: r29 the input GObj, r30 the screen's record S,
# r31 the input bits. The globals are read through r13 (small data) and the
# menu state through its address.
        .globl  fn_8024F1D4
        .text
        .set    SCREEN_GOBJ, -0x4A38    # mnDataDel_804D6C68
        .set    INPUT_LOCK, -0x4AD8     # mn_804D6BC8
        .set    RUNNING_PROC, -0x3E68   # TUL_GObj_CurrentInvokedProc
        .set    PROC_GROUP, -0x3E61     # low byte of TUL_GObj_804D783C

        # lock 5, confirm_step 0, the running proc removed and the list's
        # input proc installed with the current process group
        .macro  back_to_list
        li      %r0, 5
        sth     %r0, INPUT_LOCK(%r13)
        li      %r0, 0
        stb     %r0, 1(%r30)
        lwz     %r3, RUNNING_PROC(%r13)
        bl      TUL_GObjProc_RemoveProc
        mr      %r3, %r29
        lis     %r4, fn_8024F840@ha
        addi    %r4, %r4, fn_8024F840@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lbz     %r0, PROC_GROUP(%r13)
        lbz     %r4, 0x0D(%r3)
        rlwimi  %r4, %r0, 4, 26, 27
        stb     %r4, 0x0D(%r3)
        .endm

fn_8024F1D4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r29, %r3
        lwz     %r3, SCREEN_GOBJ(%r13)
        lwz     %r30, 0x2C(%r3)
        li      %r3, 4
        bl      mn_80229624
        mr      %r31, %r3
        lis     %r4, 0x804A
        stw     %r31, 0x04FC(%r4)
        li      %r0, 0
        stw     %r0, 0x04F8(%r4)
        andi.   %r0, %r31, 0x10
        beq     1f
        lbz     %r0, 2(%r30)
        cmplwi  %r0, 0
        beq     2f
        bl      mnDataDel_8024EA6C
        b       3f
2:      li      %r3, 0
        bl      lbAudioAx_80024030
3:      back_to_list
        b       9f
1:      andi.   %r0, %r31, 0x20
        beq     4f
        li      %r3, 0
        bl      lbAudioAx_80024030
        back_to_list
        b       9f
4:      andi.   %r0, %r31, 0x08
        bne     5f
        andi.   %r0, %r31, 0x04
        beq     9f
5:      li      %r3, 2
        bl      lbAudioAx_80024030
        lbz     %r0, 2(%r30)
        cmplwi  %r0, 0
        li      %r0, 1
        beq     6f
        li      %r0, 0
6:      stb     %r0, 2(%r30)
9:      lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
        .size   fn_8024F1D4, . - fn_8024F1D4
