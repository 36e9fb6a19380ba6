# efAsync_Dispatch's entry, jump block, a choice of its cases and its shared
# tail, written from their steps at their guest addresses. A call's bl is
# placed so that it returns to the address the function's code gives; nops
# fill a block up to there, blr the room of the cases not written here.
# r13 = _SDA_BASE_, r2 = _SDA2_BASE_; r27 = the id, r28 = the flag-assert
# expression, r29 = the owner, r30 = the VaList, r31 = the result, r25 = the
# joint adjusted, f29 = the value stored.

        .set    base, 0x80063930

        .macro  pad_to addr
        .if     (. - efAsync_Dispatch) > ((\addr) - base)
        .error  "block overflows its room"
        .endif
        .rept   ((\addr) - base - (. - efAsync_Dispatch)) / 4
        nop
        .endr
        .endm
        .macro  gap_to addr
        .if     (. - efAsync_Dispatch) > ((\addr) - base)
        .error  "case overflows its room"
        .endif
        .rept   ((\addr) - base - (. - efAsync_Dispatch)) / 4
        blr
        .endr
        .endm
        # bl to `target` returning to `ret`.
        .macro  call_ret ret, target
        pad_to  (\ret) - 4
        bl      \target
        .endm
        .macro  fetch ret
        mr      %r3, %r30
        li      %r4, 1
        call_ret \ret, __va_arg
        .endm
        # Creation of effect `id` at the owner from the first argument.
        .macro  attach id, rfetch, rcall, creator
        fetch   \rfetch
        lwz     %r5, 0(%r3)
        mr      %r4, %r29
        li      %r3, \id
        call_ret \rcall, \creator
        .endm
        .macro  load_kind
        li      %r0, 1
        stw     %r0, -20920(%r13)       # efLib_LoadKind
        .endm
        # r3 = the created object: to r31, null check, effect-flag step.
        .macro  keep_marked
        mr.     %r31, %r3
        beq     .Ltail
        lbz     %r0, 0x28(%r3)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x28(%r3)
        .endm
        .macro  effect_joint
        lwz     %r3, 4(%r31)
        lwz     %r25, 0x28(%r3)
        .endm
        .macro  null_joint_assert line, ret, j=%r25
        cmplwi  \j, 0
        bne     1f
        addi    %r3, %r13, -31928
        li      %r4, \line
        addi    %r5, %r13, -31920
        call_ret \ret, __assert
1:
        .endm
        .macro  rotation_flag_assert line, ret, j=%r25
        lwz     %r0, 0x14(\j)
        rlwinm. %r0, %r0, 0, 14, 14     # 0x00020000
        beq     1f
        addi    %r3, %r13, -31928
        li      %r4, \line
        mr      %r5, %r28
        call_ret \ret, __assert
1:
        .endm
        # The mark-dirty step of joint r25, ending at `done`.
        .macro  mark_dirty a564, ret, done, j=%r25
        lwz     %r0, 0x14(\j)
        rlwinm. %r0, %r0, 0, 6, 6       # 0x02000000
        bne     \done
        .if     \a564
        null_joint_assert 564, \a564, \j
        .endif
        lwz     %r0, 0x14(\j)
        rlwinm. %r3, %r0, 0, 8, 8       # 0x00800000
        bne     2f
        rlwinm. %r0, %r0, 0, 25, 25     # 0x40
        bne     \done
2:      mr      %r3, \j
        call_ret \ret, TUL_JObjSetMtxDirtySub
        .endm
        # Direction choice into f29 between the doubles at r2+below / r2+other.
        .macro  direction below, other
        lwz     %r3, 0(%r3)
        lfs     %f1, 0(%r3)
        lfs     %f0, -30672(%r2)
        fcmpu   %cr0, %f1, %f0
        bge     1f
        lfd     %f0, \below(%r2)
        b       2f
1:      lfd     %f0, \other(%r2)
2:      frsp    %f29, %f0
        .endm
        # Position copy of the fetched Vec3 address in r3 to r1+460.
        .macro  position_copy
        lwz     %r4, 0(%r3)
        lwz     %r0, 0(%r4)
        stw     %r0, 460(%r1)
        lwz     %r0, 4(%r4)
        stw     %r0, 464(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 468(%r1)
        .endm
        # Facing sign case: f1 = f for id `id`, else -f; generator `gen`.
        .macro  facing_case id, gen, r1st, rsame, rother, rcall
        fetch   \r1st
        position_copy
        cmpwi   %r27, \id
        bne     1f
        fetch   \rsame
        lwz     %r3, 0(%r3)
        lfs     %f1, 0(%r3)
        b       2f
1:      fetch   \rother
        lwz     %r3, 0(%r3)
        lfs     %f0, 0(%r3)
        fneg    %f1, %f0
2:      addi    %r4, %r1, 460
        li      %r3, \gen
        call_ret \rcall, efLib_CreateGenerator_Translate_FacingDir
        mr      %r31, %r3
        b       .Ltail
        .endm

        # The uniform scale of the AppSRT of the generator in `g` by `f`.
        .macro  srt_scale g, f
        lwz     %r3, 0x54(\g)
        stfs    \f, 0x2C(%r3)
        lwz     %r3, 0x54(\g)
        stfs    \f, 0x28(%r3)
        lwz     %r3, 0x54(\g)
        stfs    \f, 0x24(%r3)
        .endm
        # Scale step of the effect joint r25 from the stack vector at r1+448.
        .macro  stack_scale_step a760, a564, ret
        effect_joint
        null_joint_assert 760, \a760
        lwz     %r3, 448(%r1)
        lwz     %r0, 452(%r1)
        stw     %r3, 0x2C(%r25)
        stw     %r0, 0x30(%r25)
        lwz     %r0, 456(%r1)
        stw     %r0, 0x34(%r25)
        mark_dirty \a564, \ret, .Ltail
        b       .Ltail
        .endm
        # One of the scale-X/Y/Z steps with f29, continuing at the next one.
        .macro  axis_scale line, aret, offset, ret
        effect_joint
        null_joint_assert \line, \aret
        stfs    %f29, \offset(%r25)
        mark_dirty 0, \ret, 3f
3:
        .endm

        # A tinted effect: effect `kind`, its first child coloured by the
        # colour rule with `r4v` in r4, then the stored-alpha callback.
        .macro  tint_case kind, r4v, rfetch, rcall, rfetch2, rtint, rgfx
        load_kind
        attach  \kind, \rfetch, \rcall, efLib_Create_Attach
        mr.     %r31, %r3
        beq     .Ltail
        lwz     %r3, 4(%r31)
        lwz     %r24, 0x28(%r3)
        fetch   \rfetch2
        lwz     %r6, 0(%r3)
        cmplwi  %r24, 0
        li      %r25, 0
        beq     2f
        lwz     %r25, 0x10(%r24)
2:      subis   %r0, %r6, 0x60
        cmplwi  %r0, 0x6060
        bne     1f
        lis     %r4, 0x81
        subi    %r5, %r4, 0x7F80        # 0x00808080
        b       2f
1:      lis     %r4, 0x100
        subi    %r5, %r4, 1             # 0x00FFFFFF
2:      mr      %r3, %r25
        li      %r4, \r4v
        call_ret \rtint, efLib_SetTevKonstColor
        finish_tinted \rgfx
        .endm
        # Attach flag, gfx id and the stored-alpha callback of effect r31.
        .macro  finish_tinted rgfx
        lbz     %r0, 0x27(%r31)
        ori     %r0, %r0, 1
        stb     %r0, 0x27(%r31)
        mr      %r3, %r29
        mr      %r4, %r27
        call_ret \rgfx, efLib_SetParamGfxId
        lis     %r3, 0x8006
        addi    %r0, %r3, -0x548        # efLib_Cb_ApplyStoredAlpha
        stw     %r0, 0x10(%r31)
        b       .Ltail
        .endm
        # The joint's scale words into the stack vector at r1+`at`.
        .macro  scale_read j, at
        lwz     %r3, 0x2C(\j)
        lwz     %r0, 0x30(\j)
        stw     %r3, \at(%r1)
        stw     %r0, \at+4(%r1)
        lwz     %r0, 0x34(\j)
        stw     %r0, \at+8(%r1)
        .endm

        .text
        .globl  efAsync_Dispatch
efAsync_Dispatch:
        mflr    %r0                     # 0x80063930: entry
        stw     %r0, 4(%r1)
        stwu    %r1, -536(%r1)
        stfd    %f31, 528(%r1)
        stfd    %f30, 520(%r1)
        stfd    %f29, 512(%r1)
        stfd    %f28, 504(%r1)
        stmw    %r24, 472(%r1)
        mr      %r27, %r3
        subi    %r0, %r3, 1000
        lis     %r3, 0x803C
        cmplwi  %r0, 143
        addi    %r28, %r3, -0x500       # 0x803BFB00
        mr      %r29, %r4
        mr      %r30, %r5
        li      %r31, 0
        bgt     .Ltail
        pad_to  0x80063974              # jump block
        lis     %r3, 0x803C
        addi    %r3, %r3, -0x4D8        # 0x803BFB28
        slwi    %r0, %r0, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        b       .Lbranch

        gap_to  0x8006398C              # random effect 9 or 10, clamped scale
        li      %r3, 8
        call_ret 0x80063994, TUL_Randi
        cmpwi   %r3, 0
        bne     1f
        attach  9, 0x800639A8, 0x800639B8, efLib_Create_Attach_Pos
        b       2f
1:      fetch   0x800639CC
        lwz     %r5, 0(%r3)
        mr      %r4, %r29
        li      %r3, 10
        call_ret 0x800639DC, efLib_Create_Attach_Pos
2:      keep_marked
        fetch   0x80063A00
        lwz     %r3, 0(%r3)
        lfs     %f1, 0(%r3)
        lfs     %f2, -30692(%r2)
        lfs     %f0, -30696(%r2)
        fmadds  %f3, %f2, %f1, %f0
        fcmpo   %cr0, %f3, %f0
        bge     1f
        fmr     %f3, %f0
1:      lfs     %f0, -30688(%r2)
        fcmpo   %cr0, %f3, %f0
        ble     2f
        fmr     %f3, %f0
2:      stfs    %f3, 456(%r1)
        stfs    %f3, 452(%r1)
        stfs    %f3, 448(%r1)
        stack_scale_step 0x80063A5C, 0x80063A9C, 0x80063AC8

        gap_to  0x80063ACC              # generator 12
        fetch   0x80063AD8
        lwz     %r4, 0(%r3)
        li      %r3, 12
        call_ret 0x80063AE4, efLib_CreateGenerator
        mr      %r31, %r3
        b       .Ltail

        gap_to  0x80063B0C              # effect 7, marked
        attach  7, 0x80063B18, 0x80063B28, efLib_Create_Attach_Pos
        keep_marked
        b       .Ltail

        gap_to  0x80063B40              # effect 8, random rotation Z
        attach  8, 0x80063B4C, 0x80063B5C, efLib_Create_Attach_Pos
        keep_marked
        call_ret 0x80063B74, TUL_Randf
        lfd     %f0, -30680(%r2)
        fmul    %f0, %f0, %f1
        frsp    %f29, %f0
        effect_joint
        null_joint_assert 681, 0x80063BA0
        rotation_flag_assert 682, 0x80063BBC
        stfs    %f29, 0x24(%r25)
        mark_dirty 0x80063BE8, 0x80063C14, .Ltail
        b       .Ltail

        gap_to  0x80063C18              # generator 80 and its AppSRT 84
        fetch   0x80063C24
        position_copy
        addi    %r4, %r1, 460
        li      %r3, 80
        call_ret 0x80063C4C, efLib_CreateGenerator
        mr.     %r31, %r3
        beq     .Ltail
        li      %r3, 84
        call_ret 0x80063C5C, efLib_CreateGenerator_AddAppSRT
        mr.     %r25, %r3
        beq     .Ltail
        lwz     %r4, 0x54(%r25)
        lwz     %r0, 460(%r1)
        stw     %r0, 0x08(%r4)
        lwz     %r0, 464(%r1)
        stw     %r0, 0x0C(%r4)
        lwz     %r0, 468(%r1)
        stw     %r0, 0x10(%r4)
        fetch   0x80063C8C
        direction -30664, -30656
        lwz     %r3, 0x54(%r25)
        stfs    %f29, 0x18(%r3)
        b       .Ltail

        gap_to  0x80063D88              # facing sign, generator 66
        facing_case 1008, 66, 0x80063D94, 0x80063DC4, 0x80063DDC, 0x80063DF4
        gap_to  0x80063DFC              # facing sign, generator 331
        facing_case 1010, 331, 0x80063E08, 0x80063E38, 0x80063E50, 0x80063E68

        gap_to  0x80063EB0              # effect 16, direction rotation Y
        attach  16, 0x80063EBC, 0x80063ECC, efLib_Create_Attach_Pos
        keep_marked
        fetch   0x80063EEC
        direction -30648, -30640
        effect_joint
        null_joint_assert 660, 0x80063F30
        rotation_flag_assert 661, 0x80063F4C
        stfs    %f29, 0x20(%r25)
        mark_dirty 0x80063F78, 0x80063FA4, .Ltail
        b       .Ltail

        gap_to  0x80064D0C              # generator 25, record from words, owner's y scale
        li      %r3, 25
        call_ret 0x80064D14, efLib_CreateGenerator_AddAppSRT
        mr.     %r25, %r3
        beq     .Ltail
        fetch   0x80064D28
        lwz     %r4, 0(%r3)
        lwz     %r3, 0x54(%r25)
        lwz     %r5, 0(%r4)
        lwz     %r0, 4(%r4)
        stw     %r5, 0x08(%r3)
        stw     %r0, 0x0C(%r3)
        lwz     %r0, 8(%r4)
        stw     %r0, 0x10(%r3)
        lwz     %r24, 0x28(%r29)
        null_joint_assert 823, 0x80064D64, %r24
        scale_read %r24, 448
        mr      %r31, %r25
        lfs     %f0, 452(%r1)
        srt_scale %r25, %f0
        b       .Ltail

        gap_to  0x80064F98              # effect 11 coloured by the colour rule
        tint_case 11, 1, 0x80064FAC, 0x80064FBC, 0x80064FD8, 0x80065018, 0x80065030
        gap_to  0x80065040              # effect 12 coloured
        tint_case 12, 0, 0x80065054, 0x80065064, 0x80065080, 0x800650C0, 0x800650D8
        gap_to  0x800650E8              # effect 13, seven joints coloured
        load_kind
        attach  13, 0x800650FC, 0x8006510C, efLib_Create_Attach
        mr.     %r31, %r3
        beq     .Ltail
        lwz     %r3, 4(%r31)
        lwz     %r24, 0x28(%r3)
        fetch   0x80065128
        lwz     %r28, 0(%r3)
        subis   %r0, %r28, 0x60
        cmplwi  %r0, 0x6060
        bne     1f
        lis     %r3, 0x81
        subi    %r30, %r3, 0x7F80       # 0x00808080
        b       2f
1:      lis     %r3, 0x100
        subi    %r30, %r3, 1            # 0x00FFFFFF
2:      cmplwi  %r24, 0
        li      %r25, 0
        beq     3f
        lwz     %r25, 0x10(%r24)
3:      .irp    ret, 0x80065178, 0x800651A0, 0x800651C8, 0x800651F0, 0x80065218, 0x80065240, 0x80065264
        .if     \ret != 0x80065178
        cmplwi  %r25, 0
        beq     4f
        lwz     %r25, 8(%r25)
4:
        .endif
        mr      %r3, %r25
        li      %r4, 0
        mr      %r5, %r30
        mr      %r6, %r28
        call_ret \ret, efLib_SetTevKonstColor
        .endr
        finish_tinted 0x8006527C
        gap_to  0x8006528C              # effect 14 coloured
        tint_case 14, 0, 0x800652A0, 0x800652B0, 0x800652CC, 0x8006530C, 0x80065324
        gap_to  0x80065334              # generator 49 at a joint, its y scale; result 0
        load_kind
        li      %r3, 49
        call_ret 0x80065344, efLib_CreateGenerator_AddAppSRT
        mr.     %r25, %r3
        beq     .Ltail
        fetch   0x80065358
        lwz     %r24, 0(%r3)
        lwz     %r5, 0x54(%r25)
        mr      %r3, %r24
        li      %r4, 0
        addi    %r5, %r5, 8
        call_ret 0x80065370, lb_8000B1CC
        null_joint_assert 823, 0x80065388, %r24
        scale_read %r24, 0x14
        lfs     %f0, 0x18(%r1)
        srt_scale %r25, %f0
        b       .Ltail

        gap_to  0x80065690              # six falling effects 27, chained
        fetch   0x8006569C
        lwz     %r4, 0(%r3)
        lis     %r3, 0x8006
        lfs     %f29, -30628(%r2)
        addi    %r25, %r3, -0x19B8      # efLib_Cb_Fall_FromParamY
        lwz     %r3, 0(%r4)
        lwz     %r0, 4(%r4)
        li      %r30, 0
        lfs     %f30, -30632(%r2)
        stw     %r3, 460(%r1)
        lfd     %f31, -30680(%r2)
        stw     %r0, 464(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 468(%r1)
.Lsix:  li      %r3, 27
        mr      %r4, %r29
        addi    %r5, %r1, 460
        call_ret 0x800656E0, efLib_Create_Attach_Pos
        mr.     %r27, %r3
        beq     .Ltail
        stw     %r25, 0x10(%r27)
        li      %r0, 40
        sth     %r0, 0x24(%r27)
        call_ret 0x800656F8, TUL_Randf
        fmadds  %f0, %f29, %f1, %f30
        stfs    %f0, 0x1C(%r27)
        call_ret 0x80065704, TUL_Randf
        fmul    %f0, %f31, %f1
        frsp    %f28, %f0
        lwz     %r3, 4(%r27)
        lwz     %r24, 0x28(%r3)
        null_joint_assert 660, 0x8006572C, %r24
        rotation_flag_assert 661, 0x80065748, %r24
        stfs    %f28, 0x20(%r24)
        mark_dirty 0, 0x800657A0, 3f, %r24
3:      pad_to  0x800657A0
        cmpwi   %r30, 0
        bne     1f
        mr      %r26, %r27
        mr      %r31, %r27
        b       2f
1:      stw     %r27, 0(%r26)
        lwz     %r26, 0(%r26)
2:      addi    %r30, %r30, 1
        cmpwi   %r30, 6
        blt     .Lsix
        b       .Ltail
        gap_to  0x800657CC              # the list handed on
        li      %r3, 202
        mr      %r4, %r30
        call_ret 0x800657D8, efLib_CreateGenerator_AppSRT_SetScale
        mr      %r31, %r3
        b       .Ltail

        gap_to  0x80065808              # effect 25 turned, scaled, its child coloured
        load_kind
        attach  25, 0x8006581C, 0x8006582C, efLib_Create_Attach_Pos
        mr.     %r31, %r3
        beq     .Ltail
        lwz     %r3, 4(%r31)
        lwz     %r27, 0x28(%r3)
        mr      %r26, %r27
        fetch   0x8006584C
        lwz     %r3, 0(%r3)
        lfs     %f28, 0(%r3)
        null_joint_assert 681, 0x8006586C, %r27
        rotation_flag_assert 682, 0x80065888, %r27
        stfs    %f28, 0x24(%r27)
        mark_dirty 0, 0x800658E0, 3f, %r27
3:      pad_to  0x800658E0
        fetch   0x800658EC
        lwz     %r3, 0(%r3)
        lfs     %f0, 0(%r3)
        stfs    %f0, 456(%r1)
        stfs    %f0, 452(%r1)
        stfs    %f0, 448(%r1)
        null_joint_assert 760, 0x80065918, %r27
        lwz     %r3, 448(%r1)
        lwz     %r0, 452(%r1)
        stw     %r3, 0x2C(%r27)
        stw     %r0, 0x30(%r27)
        lwz     %r0, 456(%r1)
        stw     %r0, 0x34(%r27)
        mark_dirty 0, 0x80065984, 3f, %r27
3:      pad_to  0x80065984
        cmplwi  %r26, 0
        beq     1f
        lwz     %r24, 0x10(%r26)
        b       2f
1:      li      %r24, 0
2:      fetch   0x800659A4
        mr      %r26, %r3
        fetch   0x800659B4
        lwz     %r5, 0(%r3)
        lwz     %r6, 0(%r26)
        mr      %r3, %r24
        li      %r4, 0
        call_ret 0x800659C8, efLib_SetTevKonstColor
        b       .Ltail

        gap_to  0x80065D44              # AppSRT 325 placed and scaled, result 0
        li      %r3, 325
        call_ret 0x80065D4C, efLib_CreateGenerator_AddAppSRT
        mr.     %r26, %r3
        beq     .Ltail
        fetch   0x80065D60
        lwz     %r4, 0(%r3)
        lwz     %r5, 0x54(%r26)
        lwz     %r0, 0(%r4)
        stw     %r0, 0x08(%r5)
        lwz     %r0, 4(%r4)
        stw     %r0, 0x0C(%r5)
        lwz     %r0, 8(%r4)
        stw     %r0, 0x10(%r5)
        fetch   0x80065D8C
        lwz     %r3, 0(%r3)
        lfs     %f0, 0(%r3)
        srt_scale %r26, %f0
        b       .Ltail

        gap_to  0x80065DF8              # AppSRT 334, 339, 342: one body
        li      %r3, 334
        b       .Lsrt_body
        li      %r3, 339
        b       .Lsrt_body
        li      %r3, 342
.Lsrt_body:
        call_ret 0x80065E10, efLib_CreateGenerator_AddAppSRT
        mr.     %r24, %r3
        beq     .Ltail
        fetch   0x80065E24
        lwz     %r4, 0(%r3)
        lwz     %r5, 0x54(%r24)
        lwz     %r0, 0(%r4)
        stw     %r0, 0x08(%r5)
        lwz     %r0, 4(%r4)
        stw     %r0, 0x0C(%r5)
        lwz     %r0, 8(%r4)
        stw     %r0, 0x10(%r5)
        lfs     %f0, -30624(%r2)
        lwz     %r5, 0x54(%r24)
        stfs    %f0, 0x18(%r5)
        fetch   0x80065E5C
        mr      %r31, %r24
        lwz     %r3, 0(%r3)
        lfs     %f0, 0(%r3)
        lwz     %r4, 0x54(%r24)
        stfs    %f0, 0x1C(%r4)
        b       .Ltail

        gap_to  0x80065E74              # effect 34 turned as its owner
        attach  34, 0x80065E80, 0x80065E90, efLib_Create_Attach
        mr.     %r31, %r3
        beq     .Ltail
        lwz     %r24, 0x28(%r29)
        cmplwi  %r24, 0
        bne     1f
        addi    %r3, %r13, -31928
        li      %r4, 730
        addi    %r5, %r13, -31920
        call_ret 0x80065EB4, __assert
1:      lfs     %f29, 0x20(%r24)
        effect_joint
        null_joint_assert 660, 0x80065ED8
        rotation_flag_assert 661, 0x80065EF4
        stfs    %f29, 0x20(%r25)
        mark_dirty 0, 0x80065F4C, 3f
3:      lis     %r3, 0x8006
        addi    %r0, %r3, -0x216C       # efLib_Cb_SetScale_FromParamX
        stw     %r0, 0x10(%r31)
        fetch   0x80065F64
        lwz     %r3, 0(%r3)
        lfs     %f0, 0(%r3)
        stfs    %f0, 0x18(%r31)
        b       .Ltail

        gap_to  0x80065F74              # effect 35 scaled per axis
        attach  35, 0x80065F80, 0x80065F90, efLib_Create_Attach
        mr.     %r31, %r3
        beq     .Ltail
        fetch   0x80065FA4
        lwz     %r3, 0(%r3)
        lfs     %f29, 0(%r3)
        axis_scale 776, 0x80065FCC, 0x2C, 0x80066024
        axis_scale 791, 0x80066044, 0x30, 0x8006609C
        axis_scale 806, 0x800660BC, 0x34, 0x80066114
        b       .Ltail

        gap_to  0x80066540              # effect 40, buried; scaled for 1095
        load_kind
        attach  40, 0x80066554, 0x80066564, efLib_Create_Attach_Pos
        mr.     %r31, %r3
        beq     .Ltail
        lis     %r3, 0x8006
        addi    %r0, %r3, -0x08B8       # efLib_Cb_ftCo_Bury
        stw     %r0, 0x10(%r31)
        cmpwi   %r27, 1095
        bne     .Ltail
        fetch   0x8006658C
        lwz     %r3, 0(%r3)
        lfs     %f0, 0(%r3)
        stfs    %f0, 456(%r1)
        stfs    %f0, 452(%r1)
        stfs    %f0, 448(%r1)
        stack_scale_step 0x800665C0, 0x80066600, 0x8006662C

        gap_to  0x80066698              # AppSRT 567 at three scales, result 0
        lfs     %f28, -30620(%r2)
        b       .Lscaled_body
        lfs     %f28, -30616(%r2)
        b       .Lscaled_body
        lfs     %f28, -30612(%r2)
.Lscaled_body:
        li      %r3, 567
        call_ret 0x800666B4, efLib_CreateGenerator_AddAppSRT
        mr.     %r26, %r3
        beq     .Ltail
        fetch   0x800666C8
        lwz     %r5, 0(%r3)
        lwz     %r4, 0x54(%r26)
        lwz     %r3, 0(%r5)
        stw     %r3, 0x08(%r4)
        lwz     %r0, 4(%r5)
        stw     %r0, 0x0C(%r4)
        lwz     %r0, 8(%r5)
        stw     %r0, 0x10(%r4)
        srt_scale %r26, %f28
        b       .Ltail

        gap_to  0x80066768              # generator 564 at a joint, facing, scaled
        fetch   0x80066774
        lwz     %r3, 0(%r3)
        li      %r4, 0
        addi    %r5, %r1, 460
        call_ret 0x80066784, lb_8000B1CC
        fetch   0x80066790
        lwz     %r5, 0(%r3)
        lfs     %f1, 0(%r5)
        addi    %r4, %r1, 460
        li      %r3, 564
        call_ret 0x800667A4, efLib_CreateGenerator_Translate_FacingDir
        mr.     %r24, %r3
        beq     .Ltail
        fetch   0x800667B8
        lwz     %r4, 0(%r3)
        mr      %r31, %r24
        lfs     %f0, 0(%r4)
        srt_scale %r24, %f0
        b       .Ltail

        gap_to  0x80066E78              # AppSRT 172 at a joint, scaled, owner's turn
        li      %r3, 172
        call_ret 0x80066E80, efLib_CreateGenerator_AddAppSRT
        mr.     %r25, %r3
        beq     .Ltail
        fetch   0x80066E94
        lwz     %r3, 0(%r3)
        lwz     %r5, 0x54(%r25)
        li      %r4, 0
        addi    %r5, %r5, 8
        call_ret 0x80066EA8, lb_8000B1CC
        fetch   0x80066EB4
        lwz     %r4, 0(%r3)
        lfs     %f0, 0(%r4)
        srt_scale %r25, %f0
        lwz     %r24, 0x28(%r29)
        cmplwi  %r24, 0
        bne     1f
        addi    %r3, %r13, -31928
        li      %r4, 730
        addi    %r5, %r13, -31920
        call_ret 0x80066EF0, __assert
1:      lfs     %f0, 0x20(%r24)
        mr      %r31, %r25
        lwz     %r3, 0x54(%r31)
        stfs    %f0, 0x18(%r3)
        b       .Ltail

        # The jump block's branch: a target inside the function continues
        # there, any other is left as a tail call, after the epilogue's
        # restores.
.Lbranch:
        lis     %r12, base@ha
        addi    %r12, %r12, base@l
        subf    %r12, %r12, %r0
        cmplwi  %r12, 14700
        bltctr
        lmw     %r24, 472(%r1)
        lwz     %r0, 540(%r1)
        lfd     %f31, 528(%r1)
        lfd     %f30, 520(%r1)
        lfd     %f29, 512(%r1)
        lfd     %f28, 504(%r1)
        addi    %r1, %r1, 536
        mtlr    %r0
        bctr

        gap_to  0x80067240              # shared tail
.Ltail:
        lis     %r3, 0x8046
        addi    %r26, %r3, -0x7120      # efLib_AnimQueue
        b       .Ltest
.Lanim: lwz     %r3, -20912(%r13)       # efLib_AnimCount
        subi    %r0, %r3, 1
        stw     %r0, -20912(%r13)
        slwi    %r0, %r0, 2
        lwzx    %r3, %r26, %r0
        call_ret 0x80067268, TUL_JObjAnimAll
.Ltest: lwz     %r0, -20912(%r13)
        cmplwi  %r0, 0
        bne     .Lanim
        pad_to  0x80067274
        mr      %r3, %r31
        lmw     %r24, 472(%r1)
        lwz     %r0, 540(%r1)
        lfd     %f31, 528(%r1)
        lfd     %f30, 520(%r1)
        lfd     %f29, 512(%r1)
        lfd     %f28, 504(%r1)
        addi    %r1, %r1, 536
        mtlr    %r0
        blr
        gap_to  0x8006729C
