# The multi-man active count, per-frame proc, match set-up, outcome's start,
# record writer, record cue and one-kind view, written from their steps at their guest addresses (each in a
# section of its own placed there).
	.section .mm_count_code, "ax"
	.globl fn_80181BFC
fn_80181BFC:
	stwu %r1,-32(%r1)
	mflr %r0
	stw %r0,36(%r1)
	stmw %r29,20(%r1)
	mr %r31,%r3
	li %r30,0
	li %r29,1
.Lcount_loop:
	mr %r3,%r29
	bl Player_GetFalls
	cmpwi %r3,0
	bne .Lcount_inactive
	mr %r3,%r29
	bl Player_GetPlayerSlotType
	cmpwi %r3,3
	beq .Lcount_inactive
	addi %r30,%r30,1
	b .Lcount_next
.Lcount_inactive:
	cmplwi %r31,0
	beq .Lcount_next
	stw %r29,0(%r31)
.Lcount_next:
	addi %r29,%r29,1
	cmpwi %r29,5
	ble .Lcount_loop
	mr %r3,%r30
	lmw %r29,20(%r1)
	lwz %r0,36(%r1)
	mtlr %r0
	addi %r1,%r1,32
	blr

	.section .mm_cue_code, "ax"
	.globl fn_80182B5C
fn_80182B5C:
	stwu %r1,-40(%r1)
	mflr %r0
	stw %r0,44(%r1)
	stmw %r28,24(%r1)
	lis %r31,0x8047
	addi %r31,%r31,0x3594
	lwz %r3,8(%r31)
	addi %r0,%r3,-33
	cmplwi %r0,5
	bgt .Lcue_end
	lwz %r4,12(%r31)
	mulli %r5,%r0,192
	lis %r6,0x803E
	addi %r6,%r6,-0x72F8
	add %r6,%r6,%r5
	slwi %r7,%r4,1
	add %r7,%r6,%r7
	lhz %r30,0x88(%r7)
	slwi %r7,%r4,2
	lwzx %r29,%r6,%r7
	cmpwi %r3,33
	beq .Lcue_33
	cmpwi %r3,34
	beq .Lcue_34
	cmpwi %r3,36
	ble .Lcue_3536
	b .Lcue_3738
.Lcue_33:
	clrlwi %r3,%r4,24
	bl gm_CKindToSelKind
	clrlwi %r3,%r3,24
	bl gmMainLib_8015D6BC
	b .Lcue_3334
.Lcue_34:
	clrlwi %r3,%r4,24
	bl gm_CKindToSelKind
	clrlwi %r3,%r3,24
	bl gmMainLib_8015D710
.Lcue_3334:
	lbz %r0,0(%r31)
	cmplwi %r0,0
	beq .Lcue_not_won
	lwz %r0,4(%r31)
	cmplw %r0,%r29
	bge .Lcue_end
	b .Lcue_give
.Lcue_not_won:
	li %r3,328
	bl gm_8016B364
	li %r3,40
	bl gm_8016B378
	b .Lcue_end
.Lcue_3536:
	lbz %r0,0(%r31)
	cmplwi %r0,0
	beq .Lcue_end
.Lcue_3738:
	lhz %r0,2(%r31)
	cmplw %r30,%r0
	bge .Lcue_end
.Lcue_give:
	li %r3,0
	ori %r3,%r3,40000
	bl gm_8016B350
	li %r3,324
	bl gm_8016B364
	lbz %r3,0x10(%r31)
	extsb %r3,%r3
	lbz %r4,0x11(%r31)
	li %r5,13
	li %r6,90
	bl gm_80167858
.Lcue_end:
	lmw %r28,24(%r1)
	lwz %r0,44(%r1)
	mtlr %r0
	addi %r1,%r1,40
	blr

	.section .mm_view_code, "ax"
	.globl gm_80182DF0
gm_80182DF0:
	lis %r5,0x804D
	addi %r5,%r5,0x65E0
	addi %r0,%r4,-33
	cmplwi %r0,5
	bgt .Lview_out
	mulli %r6,%r0,192
	lis %r7,0x803E
	addi %r7,%r7,-0x72F8
	add %r6,%r7,%r6
	add %r8,%r6,%r3
	lbz %r9,0x6C(%r8)
	lbz %r10,0(%r5)
	rlwimi %r10,%r9,7,24,24
	stb %r10,0(%r5)
	slwi %r8,%r3,1
	add %r8,%r6,%r8
	lhz %r9,0x88(%r8)
	sth %r9,2(%r5)
	cmplwi %r4,33
	beq .Lview_frames
	cmplwi %r4,34
	bne .Lview_out
.Lview_frames:
	slwi %r8,%r3,2
	lwzx %r9,%r6,%r8
	stw %r9,4(%r5)
.Lview_out:
	mr %r3,%r5
	blr

	.section .mm_write_code, "ax"
	.globl gm_80182578
gm_80182578:
	stwu %r1,-112(%r1)
	mflr %r0
	stw %r0,116(%r1)
	stmw %r26,88(%r1)
	lis %r31,0x8047
	addi %r31,%r31,0x3594
	lwz %r3,8(%r31)
	addi %r0,%r3,-33
	cmplwi %r0,5
	bgt .Lwrite_end
	lwz %r28,12(%r31)
	mulli %r5,%r0,192
	lis %r6,0x803E
	addi %r6,%r6,-0x72F8
	add %r27,%r6,%r5
	slwi %r7,%r28,1
	add %r7,%r27,%r7
	lhz %r30,0x88(%r7)
	slwi %r7,%r28,2
	lwzx %r29,%r27,%r7
	cmpwi %r3,33
	beq .Lwrite_33
	cmpwi %r3,34
	beq .Lwrite_34
	cmpwi %r3,36
	ble .Lwrite_3536
	b .Lwrite_3738
.Lwrite_33:
	clrlwi %r3,%r28,24
	bl gm_CKindToSelKind
	clrlwi %r3,%r3,24
	bl gmMainLib_8015D6BC
	mr %r26,%r3
	b .Lwrite_3334
.Lwrite_34:
	clrlwi %r3,%r28,24
	bl gm_CKindToSelKind
	clrlwi %r3,%r3,24
	bl gmMainLib_8015D710
	mr %r26,%r3
.Lwrite_3334:
	lbz %r0,0(%r31)
	cmplwi %r0,0
	beq .Lwrite_not_won
	lwz %r9,4(%r31)
	cmplw %r9,%r29
	bge .Lwrite_end
	lwz %r4,12(%r31)
	lwz %r5,8(%r31)
	addi %r0,%r5,-33
	cmplwi %r0,5
	bgt .Lwrite_end
	mulli %r6,%r0,192
	lis %r7,0x803E
	addi %r7,%r7,-0x72F8
	add %r6,%r7,%r6
	lbz %r0,0(%r31)
	add %r8,%r6,%r4
	stb %r0,0x6C(%r8)
	slwi %r8,%r4,2
	stwx %r9,%r6,%r8
	lhz %r0,2(%r31)
	slwi %r8,%r4,1
	add %r8,%r6,%r8
	sth %r0,0x88(%r8)
	b .Lwrite_end
.Lwrite_not_won:
	cmpwi %r26,0
	bne .Lwrite_end
	lhz %r0,2(%r31)
	cmplw %r30,%r0
	bge .Lwrite_end
	lwz %r4,12(%r31)
	lwz %r5,8(%r31)
	addi %r0,%r5,-33
	cmplwi %r0,5
	bgt .Lwrite_end
	mulli %r6,%r0,192
	lis %r7,0x803E
	addi %r7,%r7,-0x72F8
	add %r6,%r7,%r6
	lhz %r0,2(%r31)
	slwi %r8,%r4,1
	add %r8,%r6,%r8
	sth %r0,0x88(%r8)
	b .Lwrite_end
.Lwrite_3536:
	lbz %r0,0(%r31)
	cmplwi %r0,0
	beq .Lwrite_end
.Lwrite_3738:
	lhz %r9,2(%r31)
	cmplw %r30,%r9
	bge .Lwrite_end
	lwz %r3,8(%r31)
	cmpwi %r3,36
	bgt .Lwrite_kos
	lbz %r0,0(%r31)
	add %r8,%r27,%r28
	stb %r0,0x6C(%r8)
.Lwrite_kos:
	slwi %r8,%r28,1
	add %r8,%r27,%r8
	sth %r9,0x88(%r8)
.Lwrite_end:
	lmw %r26,88(%r1)
	lwz %r0,116(%r1)
	mtlr %r0
	addi %r1,%r1,112
	blr

	.section .mm_frame_code, "ax"
	.globl fn_80181E18
fn_80181E18:
	stwu %r1,-40(%r1)
	mflr %r0
	stw %r0,44(%r1)
	stmw %r25,12(%r1)
	bl gm_GetCurrentGameMode
	clrlwi %r31,%r3,24
	lis %r30,0x8047
	addi %r30,%r30,0x2ED8
	lwz %r3,8(%r30)
	cmpwi %r3,90
	bgt .Lframe_checks
	addi %r0,%r3,1
	stw %r0,8(%r30)
.Lframe_checks:
	cmplwi %r31,38
	bgt .Lframe_find
	cmplwi %r31,33
	beq .Lframe_3334
	cmplwi %r31,34
	beq .Lframe_3334
	cmplwi %r31,35
	beq .Lframe_3536
	cmplwi %r31,36
	beq .Lframe_3536
	cmplwi %r31,37
	beq .Lframe_3738
	cmplwi %r31,38
	beq .Lframe_3738
	b .Lframe_find
.Lframe_3334:
	li %r3,0
	bl Player_GetFalls
	b .Lframe_find
.Lframe_3536:
	bl gm_8016AEEC
	cmpwi %r3,0
	bne .Lframe_find
	bl gm_8016AEFC
	clrlwi %r0,%r3,16
	cmplwi %r0,59
	bne .Lframe_find
	lis %r3,0x8047
	li %r0,1
	stb %r0,0x3594(%r3)
	li %r3,7
	bl gm_8016B33C
	bl gm_8016B328
	b .Lframe_find
.Lframe_3738:
	li %r3,0
	bl Player_GetFalls
	cmpwi %r3,0
	beq .Lframe_find
	li %r3,5
	bl gm_8016B33C
	bl gm_8016B328
.Lframe_find:
	li %r29,0
	addi %r28,%r30,0x54
.Lframe_find_loop:
	lwz %r0,0(%r28)
	cmpwi %r0,-2
	bne .Lframe_found
	addi %r29,%r29,1
	addi %r28,%r28,16
	cmpwi %r29,100
	ble .Lframe_find_loop
	b .Lframe_end
.Lframe_found:
	lis %r27,0x8047
	addi %r27,%r27,0x3594
	lwz %r0,8(%r27)
	cmpwi %r0,33
	beq .Lframe_keep_frames
	cmpwi %r0,34
	bne .Lframe_kos
.Lframe_keep_frames:
	bl gm_GetFrameCount
	stw %r3,4(%r27)
.Lframe_kos:
	li %r3,0
	bl fn_80181BFC
	subf. %r0,%r3,%r29
	bge .Lframe_kos_kept
	li %r0,0
.Lframe_kos_kept:
	lwz %r4,4(%r30)
	add %r0,%r0,%r4
	sth %r0,2(%r27)
	li %r3,0
	bl fn_80181BFC
	subf. %r0,%r3,%r29
	bge .Lframe_shown_kept
	li %r0,0
.Lframe_shown_kept:
	lwz %r4,4(%r30)
	add %r3,%r0,%r4
	cmplwi %r31,33
	bne .Lframe_not_33
	subfic %r3,%r3,10
	b .Lframe_show
.Lframe_not_33:
	cmplwi %r31,34
	bne .Lframe_show
	subfic %r3,%r3,100
.Lframe_show:
	bl ifStock_802FA2D0
	lwz %r0,0(%r28)
	cmpwi %r0,-1
	beq .Lframe_ready
	cmpwi %r0,999
	beq .Lframe_end_entry
	mr %r27,%r0
	b .Lframe_rearm_check
.Lframe_ready:
	mr %r3,%r29
	bl fn_80181C80
	b .Lframe_end
.Lframe_rearm:
	slwi %r4,%r27,4
	add %r4,%r30,%r4
	li %r0,-1
	stw %r0,0x54(%r4)
	lwz %r4,4(%r30)
	addi %r4,%r4,1
	stw %r4,4(%r30)
	addi %r27,%r27,1
.Lframe_rearm_check:
	cmpw %r27,%r29
	blt .Lframe_rearm
	lwz %r3,0(%r28)
	bl fn_80181C80
	li %r3,0
	bl fn_80181BFC
	subf. %r0,%r3,%r29
	bge .Lframe_loop_kept
	li %r0,0
.Lframe_loop_kept:
	lwz %r4,4(%r30)
	add %r3,%r0,%r4
	bl ifStock_802FA2D0
	b .Lframe_end
.Lframe_end_entry:
	li %r25,0
	li %r26,1
.Lframe_end_loop:
	mr %r3,%r26
	bl Player_GetFalls
	cmpwi %r3,0
	bne .Lframe_end_next
	mr %r3,%r26
	bl Player_GetPlayerSlotType
	cmpwi %r3,3
	beq .Lframe_end_next
	addi %r25,%r25,1
.Lframe_end_next:
	addi %r26,%r26,1
	cmpwi %r26,5
	ble .Lframe_end_loop
	cmpwi %r25,0
	bne .Lframe_end
	lis %r3,0x8047
	li %r0,1
	stb %r0,0x3594(%r3)
	li %r3,7
	bl gm_8016B33C
	bl gm_8016B328
.Lframe_end:
	lmw %r25,12(%r1)
	lwz %r0,44(%r1)
	mtlr %r0
	addi %r1,%r1,40
	blr

# Only the call sites of the port that lets an enemy in, in its steps' order.
	.section .mm_enter_code, "ax"
fn_80181C80_sites:
	bl gm_GetCurrentGameMode
	bl Player_GetFalls
	bl Player_GetPlayerSlotType
	bl Player_GetPlayerSlotType
	bl Player_SetFalls
	bl Player_SetSelfDestructs
	bl fn_8016EF98
	bl Player_GetTeam
	bl gm_8016EDDC
	bl Player_SetNametagSlotID
	bl un_802FD28C
	blr

	.section .mm_setup_code, "ax"
	.globl gm_80182174
gm_80182174:
	stwu %r1,-80(%r1)
	mflr %r0
	stw %r0,84(%r1)
	stmw %r29,68(%r1)
	bl gm_GetCurrentGameMode
	clrlwi %r31,%r3,24
	lis %r3,0x803E
	addi %r3,%r3,-0x6E78
	lis %r4,0x8047
	addi %r4,%r4,0x357C
	lis %r5,0x803E
	addi %r5,%r5,-0x6E68
	addi %r6,%r4,4
	addi %r7,%r5,0x1C
	addi %r8,%r4,8
	addi %r9,%r5,0x38
	addi %r10,%r4,12
	addi %r0,%r5,0x54
	stw %r0,8(%r1)
	addi %r0,%r4,16
	stw %r0,12(%r1)
	addi %r0,%r5,0x70
	stw %r0,16(%r1)
	addi %r0,%r4,20
	stw %r0,20(%r1)
	addi %r0,%r5,0x8C
	stw %r0,24(%r1)
	li %r0,0
	stw %r0,28(%r1)
	crclr 6
	bl lbArchive_80016DBC
	lis %r30,0x8047
	addi %r30,%r30,0x2ED8
	li %r0,0
	stw %r0,0(%r30)
	stw %r0,4(%r30)
	stw %r0,8(%r30)
	addi %r3,%r30,0xC
	bl gm_SetupPlayerDefaults
	li %r0,27
	stb %r0,0xC(%r30)
	li %r0,1
	stb %r0,0xD(%r30)
	stb %r0,0xE(%r30)
	lbz %r0,0x19(%r30)
	ori %r0,%r0,8
	stb %r0,0x19(%r30)
	addi %r0,%r31,-33
	cmplwi %r0,5
	bgt .Lsetup_players
	slwi %r0,%r0,2
	add %r4,%r30,%r0
	lwz %r4,0x6A4(%r4)
	addi %r5,%r30,0x54
	li %r6,0
.Lsetup_copy:
	lwz %r0,0(%r4)
	stw %r0,0(%r5)
	lbz %r0,4(%r4)
	stb %r0,4(%r5)
	lbz %r0,5(%r4)
	stb %r0,5(%r5)
	lfs %f0,8(%r4)
	stfs %f0,8(%r5)
	lfs %f0,12(%r4)
	stfs %f0,12(%r5)
	lbz %r0,6(%r4)
	stb %r0,6(%r5)
	lbz %r0,7(%r4)
	stb %r0,7(%r5)
	lwz %r0,0(%r4)
	cmpwi %r0,999
	beq .Lsetup_players
	addi %r4,%r4,16
	addi %r5,%r5,16
	addi %r6,%r6,1
	cmpwi %r6,100
	ble .Lsetup_copy
.Lsetup_players:
	li %r3,0
	bl Player_GetPadPort
	lis %r29,0x8047
	addi %r29,%r29,0x3594
	stb %r3,0x10(%r29)
	li %r3,0
	bl Player_GetNametagSlotID
	stb %r3,0x11(%r29)
	li %r3,15
	li %r4,17
	li %r5,0
	bl GObj_Create
	lis %r4,0x8018
	addi %r4,%r4,0x1E18
	li %r5,21
	bl TUL_GObj_SetupProc
	bl gm_80168F88
	lmw %r29,68(%r1)
	lwz %r0,84(%r1)
	mtlr %r0
	addi %r1,%r1,80
	blr

	.section .mm_start_code, "ax"
	.globl gm_80182554
gm_80182554:
	lis %r5,0x8047
	addi %r5,%r5,0x3594
	stw %r3,12(%r5)
	stw %r4,8(%r5)
	li %r0,0
	stb %r0,0(%r5)
	stw %r0,4(%r5)
	sth %r0,2(%r5)
	blr
